/*
 * Shows the state and verdicts of a port search that runs elsewhere. ShowSearching and ShowResults
 * switch m_searching together with the button's caption, and the click handler reads that flag to
 * choose between onCancel and onAgain, so the flag and the caption must change together.
 */
#include "FinderWindow.h"

#include "finder/FinderTexts.h"

#include <QVBoxLayout>

FinderWindow::FinderWindow(const ToolTexts &texts, Language language, const QString &iniPath,
                           QWidget *owner)
    : ToolWindow(QStringLiteral("Finder"), iniPath, QSize(460, 240), owner)
    , m_texts(texts)
    , m_language(language)
{
    setObjectName(QStringLiteral("Window_Finder"));
    setWindowTitle(texts.findTitle);
    auto *layout = new QVBoxLayout(this);
    Label_Status = new QLabel(this);
    Label_Status->setObjectName(QStringLiteral("Label_Status"));
    Label_Status->setWordWrap(true);
    List_Results = new QListWidget(this);
    List_Results->setObjectName(QStringLiteral("List_Results"));
    List_Results->setSelectionMode(QAbstractItemView::NoSelection);
    List_Results->setAccessibleName(texts.findTitle);
    Button_Action = new QPushButton(this);
    Button_Action->setObjectName(QStringLiteral("Button_Action"));
    layout->addWidget(Label_Status);
    layout->addWidget(List_Results);
    layout->addWidget(Button_Action, 0, Qt::AlignRight);
    // The second branch tests m_searching again so that a click during a search without an
    // onCancel does nothing, instead of starting another search.
    connect(Button_Action, &QPushButton::clicked, this, [this] {
        if (m_searching && onCancel)
            onCancel();
        else if (!m_searching && onAgain)
            onAgain();
    });
}

void FinderWindow::ShowSearching()
{
    m_searching = true;
    List_Results->clear();
    Label_Status->setText(m_texts.findSearching);
    Button_Action->setText(m_texts.cancel);
}

void FinderWindow::ShowResults(const QList<FindResult> &results, bool cancelled,
                               const QString &selected)
{
    m_searching = false;
    Button_Action->setText(m_texts.findAgain);
    List_Results->clear();
    int found = 0;
    for (const FindResult &result : results) {
        List_Results->addItem(result.path + QStringLiteral(": ")
                              + FinderTexts::Verdict(result, m_language));
        if (result.verdict == ProbeVerdict::Instrument)
            ++found;
    }
    // Cancelling comes first, whatever was found until then. Otherwise the count decides: four
    // ports with two instruments list four lines and take the last branch. There the count is
    // filled in before the port, and as a number it brings no place marker that the second arg
    // could fill.
    if (cancelled)
        Label_Status->setText(m_texts.findCancelled);
    else if (found == 0)
        Label_Status->setText(m_texts.findNone);
    else if (found == 1)
        Label_Status->setText(m_texts.findOne.arg(selected));
    else
        Label_Status->setText(m_texts.findSeveral.arg(found).arg(selected));
}
