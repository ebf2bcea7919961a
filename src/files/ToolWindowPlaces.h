#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

/// Where the tool windows were last, kept in the program INI file in a section of our own,
/// "ToolWindows", one key per window holding the window system's description of its size and
/// place (base64). The file's other sections stay as they are.
namespace ToolWindowPlaces {

inline const QString Section = QStringLiteral("ToolWindows");

/// The stored description of the named window; empty when there is none.
QByteArray Read(const QString &iniPath, const QString &window);
/// Stores the description; answers whether the file was written.
bool Write(const QString &iniPath, const QString &window, const QByteArray &geometry);

/// Whether a window with this frame can be taken in hand on one of the screens (their
/// available areas): the start of its title bar lies on one of them. A stored place from
/// another set of screens, or with numbers no window system gives, is not.
bool Reachable(const QRect &frame, const QList<QRect> &screens);

} // namespace ToolWindowPlaces
