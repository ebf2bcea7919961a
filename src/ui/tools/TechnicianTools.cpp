#include "TechnicianTools.h"

#include "LinkMonitorText.h"
#include "LinkMonitorWindow.h"
#include "TForm_Main.h"
#include "TrendWindow.h"

#include <QMenu>

namespace {

// The strip between the serial-port group (bottom 428) and the file group (top 444) of the
// right column is the window's empty space that every page shares.
constexpr int StripTop = 429;
constexpr int StripHeight = 15;
constexpr int ColumnLeft = 672;
constexpr int ColumnWidth = 242;
constexpr int ButtonWidth = 96;

} // namespace

TechnicianTools::TechnicianTools(TForm_Main &window)
    : texts(ToolTextsFor(window.profile.id))
    , Monitor(window.platform.elapsedMs, window.platform.now)
    , m_window(window)
{
    setObjectName(QStringLiteral("TechnicianTools"));
    window.Engine->Observer = &Monitor;
    CreateAccess();
}

TechnicianTools::~TechnicianTools()
{
    // The tool windows show the monitor and the trend, which go with this object.
    delete Window_Trend.data();
    delete Window_Kapcsolatfigyelo.data();
    if (m_window.Engine && m_window.Engine->Observer == &Monitor)
        m_window.Engine->Observer = nullptr;
}

void TechnicianTools::CreateAccess()
{
    const auto action = [this](const QString &name, const QString &text, const QKeySequence &key) {
        auto *a = new QAction(text, &m_window);
        a->setObjectName(name);
        a->setShortcut(key);
        // The shortcuts work from the tool windows too.
        a->setShortcutContext(Qt::ApplicationShortcut);
        return a;
    };
    Action_Naplozas = action(QStringLiteral("Action_Naplozas"), texts.readoutLog,
                             QKeySequence(Qt::CTRL | Qt::Key_L));
    Action_Naplozas->setCheckable(true);
    Action_Naplozas->setEnabled(false);
    Action_Trend
        = action(QStringLiteral("Action_Trend"), texts.trend, QKeySequence(Qt::CTRL | Qt::Key_T));
    Action_Kapcsolatfigyelo = action(QStringLiteral("Action_Kapcsolatfigyelo"), texts.linkMonitor,
                                     QKeySequence(Qt::CTRL | Qt::Key_M));
    Action_Osszehasonlitas = action(QStringLiteral("Action_Osszehasonlitas"), texts.compare,
                                    QKeySequence(Qt::CTRL | Qt::Key_D));
    Action_Osszehasonlitas->setEnabled(false);
    connect(Action_Trend, &QAction::triggered, this, &TechnicianTools::ShowTrend);
    connect(Action_Kapcsolatfigyelo, &QAction::triggered, this, &TechnicianTools::ShowLinkMonitor);

    const QList<QAction *> actions {Action_Naplozas, Action_Trend, Action_Kapcsolatfigyelo,
                                    Action_Osszehasonlitas};
    // Right click anywhere on the window that has no menu of its own (the edits keep theirs).
    m_window.addActions(actions);
    m_window.setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *menu = new QMenu(&m_window);
    menu->addActions(actions);
    ToolButton_Eszkozok = new QToolButton(&m_window);
    ToolButton_Eszkozok->setObjectName(QStringLiteral("ToolButton_Eszkozok"));
    // The arrow is part of the text: Qt's own menu arrow does not fit a button this low.
    ToolButton_Eszkozok->setText(texts.toolsButton + QStringLiteral(" ▾"));
    ToolButton_Eszkozok->setStyleSheet(
        QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    ToolButton_Eszkozok->setToolTip(texts.toolsHint);
    ToolButton_Eszkozok->setMenu(menu);
    ToolButton_Eszkozok->setPopupMode(QToolButton::InstantPopup);
    ToolButton_Eszkozok->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Like the window's toggle buttons it takes no focus, so the tab order stays as it was.
    ToolButton_Eszkozok->setFocusPolicy(Qt::NoFocus);
    ToolButton_Eszkozok->setGeometry(ColumnLeft + ColumnWidth - ButtonWidth, StripTop, ButtonWidth,
                                     StripHeight);

    Label_Naplozas = new QLabel(&m_window);
    Label_Naplozas->setObjectName(QStringLiteral("Label_Naplozas"));
    Label_Naplozas->setText(texts.loggingMark);
    Label_Naplozas->setStyleSheet(QStringLiteral("QLabel { color: rgb(200, 0, 0); }"));
    Label_Naplozas->setGeometry(ColumnLeft + 4, StripTop, ColumnWidth - ButtonWidth - 8,
                                StripHeight);
    Label_Naplozas->setVisible(false);
}

void TechnicianTools::PulseReadoutShown(const PulseReadout &readout)
{
    // The counter write answers with the readout after the write; its request carries the mask
    // of the written counters after the payload's 4 and 6.
    const TransactionEngine &engine = *m_window.Engine;
    const quint8 written = m_window.Operations->CommandCode == 6 && engine.PayloadLength >= 3
        ? engine.RequestBuffer[7]
        : 0;
    Trend.addReadout(m_window.platform.elapsedMs(), readout, written);
    if (Window_Trend && Window_Trend->isVisible())
        Window_Trend->ReadoutAdded();
}

void TechnicianTools::PortOpened()
{
    Monitor.portOpened();
}

void TechnicianTools::PortClosed()
{
    Monitor.portClosed();
}

void TechnicianTools::WindowClosing()
{
    for (ToolWindow *w : {static_cast<ToolWindow *>(Window_Trend.data()),
                          static_cast<ToolWindow *>(Window_Kapcsolatfigyelo.data())}) {
        if (w && w->isVisible()) {
            w->StorePlace();
            w->hide();
        }
    }
}

void TechnicianTools::ShowTrend()
{
    if (!Window_Trend) {
        const WindowPlatform &p = m_window.platform;
        Window_Trend
            = new TrendWindow(Trend, texts, p.locale, p.elapsedMs, p.now, p.iniPath, &m_window);
    }
    Window_Trend->Redraw();
    Window_Trend->ShowAndRaise();
}

void TechnicianTools::ShowLinkMonitor()
{
    if (!Window_Kapcsolatfigyelo) {
        const WindowPlatform &p = m_window.platform;
        Window_Kapcsolatfigyelo
            = new LinkMonitorWindow(Monitor, LinkMonitorTextsFor(m_window.profile.id), texts,
                                    p.messages, p.iniPath, &m_window);
        Monitor.onLine = [this](const LinkLine &) {
            Window_Kapcsolatfigyelo->LineAdded();
        };
        Monitor.onChanged = [this] {
            Window_Kapcsolatfigyelo->ShowCounters();
        };
    }
    Window_Kapcsolatfigyelo->ShowAndRaise();
}
