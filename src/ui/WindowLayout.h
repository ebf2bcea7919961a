#pragma once

// The main window's controls as the layout places them at 96 dpi: absolute places, no layouts.
// The window builds its frame, the settings page and the right column through these, and so
// does the start-up benchmark's floor, which builds the same controls without the window's
// logic.

#include "Profile.h"
#include "ui/widgets/ControlText.h"
#include "ui/widgets/GroupBoxStyle.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/LabeledEdit.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/Shape.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRect>
#include <QTabWidget>
#include <array>
#include <type_traits>

namespace WindowLayout {

inline constexpr int ClientWidth = 920;
inline constexpr int ClientHeight = 667;

QFont Arial(int pixels, bool bold = false);

/// A control of type W named, placed and captioned.
template<class W>
W *Make(QWidget *parent, const QString &name, const QRect &geometry, const QString &text = {})
{
    auto *w = new W(parent);
    w->setObjectName(name);
    if constexpr (std::is_same_v<W, QGroupBox>)
        w->setStyle(GroupBoxStyle::instance());
    if (!text.isEmpty())
        setControlText(w, text);
    w->setGeometry(geometry);
    return w;
}

/// A label one text line high in its font. Without a width (-1) it is as wide as its text, as
/// a label that sizes itself to its caption.
Label *MakeLabel(QWidget *parent, const QString &name, int left, int top, int width,
                 const QString &text, Qt::Alignment alignment = Qt::AlignLeft,
                 const QFont *font = nullptr);

/// A right-justified label whose right edge stays where the layout puts it.
Label *MakeRightLabel(QWidget *parent, const QString &name, int right, int top, int width,
                      const QString &text, const QFont &font);

LabeledEdit *MakeEdit(QWidget *parent, const QString &name, int left, int top, int width,
                      const QString &caption, int maxLength);

RadioGroup *MakeRadioGroup(QWidget *parent, const QString &name, const QRect &geometry,
                           const QString &caption, const QStringList &items);

QPushButton *MakeButton(QWidget *parent, const QString &name, const QRect &geometry,
                        const QString &text, bool enabled = true);

/// The window's font and size, the banner and the page control with its two empty pages.
struct Frame
{
    Panel *banner;
    QTabWidget *pages;
    QWidget *settingsPage;
    QWidget *pulsePage;
};
Frame BuildFrame(QWidget *window, const Profile &profile);

/// The settings page: the eight inputs' groups, the MODBUS group, the data source line and the
/// hidden first-initialisation button.
struct SettingsControls
{
    std::array<QGroupBox *, 8> inputGroups;
    std::array<RadioGroup *, 8> inputType;
    std::array<QCheckBox *, 8> debounce;
    std::array<Label *, 8> debounceLabel;
    std::array<RadioGroup *, 8> countedEdge;
    std::array<LabeledEdit *, 8> inputTimeOut;
    QGroupBox *modbus;
    RadioGroup *parity;
    Label *baudLabel;
    QListWidget *baud;
    LabeledEdit *address;
    QCheckBox *pullResistors;
    QCheckBox *terminator;
    LabeledEdit *timeLimit;
    LabeledEdit *replyDelay;
    Label *dataSource;
    QPushButton *firstInit;
};
SettingsControls BuildSettingsPage(QWidget *page, const Profile &profile);

/// The right column: the port panel (list, lamps, open and close), the file buttons and the
/// instrument's read and write buttons.
struct RightColumn
{
    QGroupBox *portGroup;
    QListWidget *portList;
    Label *portListLabel;
    QPushButton *refreshPorts;
    Shape *txShape;
    Label *txLabel;
    Shape *rxShape;
    Label *rxLabel;
    Shape *portShape;
    QPushButton *open;
    QPushButton *close;
    QGroupBox *fileGroup;
    QPushButton *openFile;
    QPushButton *saveFile;
    QGroupBox *deviceGroup;
    QPushButton *readDefaults;
    QPushButton *readSettings;
    QPushButton *writeSettings;
};
RightColumn BuildRightColumn(QWidget *window);

} // namespace WindowLayout
