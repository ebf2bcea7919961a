/*
 * Feeds a table view from the history store a page at a time. load() opens the store and reads the
 * first page; fetchMore() continues from the sequence of the last entry held until a page comes
 * back short, empty or unreadable. show() fills the table from a ready list instead and drops the
 * store. m_entries and m_cells grow together, so a row number is good for both; data() takes its
 * text from cells(), which fills a row on first use.
 */
#include "HistoryModel.h"

#include "HistoryTexts.h"
#include "HistoryView.h"
#include "base/TerminalText.h"

#include <QFileInfo>

HistoryModel::HistoryModel(BuildProfile language, QObject *parent)
    : QAbstractTableModel(parent)
    , m_language(language)
{ }

HistoryModel::~HistoryModel() = default;

bool HistoryModel::load(const QString &path, const HistoryFilter &filter, QString *reason)
{
    // The reset is closed on success and failure alike, so a view drops its old rows even when the
    // new history cannot be read.
    beginResetModel();
    m_entries.clear();
    m_cells.clear();
    m_more = false;
    m_filter = filter;
    m_store.reset();
    bool ok = true;
    // exists() follows links and is false for a broken one; the second test sends such a link to
    // openReadOnly() instead of taking it for an empty history.
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) {
        m_store = std::make_unique<HistoryStore>(m_language);
        QList<HistoryEntry> page;
        ok = m_store->openReadOnly(path, reason)
            && m_store->readPage(m_filter, 0, PageSize, &page, reason);
        if (ok) {
            m_entries = page;
            m_cells.resize(size_t(page.size()));
            // A full page only suggests that more follows: with exactly 256 entries this is true,
            // and the next fetch finds an empty page and clears it.
            m_more = page.size() == PageSize;
        } else {
            m_store.reset();
        }
    }
    endResetModel();
    return ok;
}

void HistoryModel::show(QList<HistoryEntry> entries)
{
    beginResetModel();
    m_store.reset();
    m_more = false;
    m_entries = std::move(entries);
    // assign() also empties the rows that were there; resize() would keep the former entries'
    // texts and show them for the new ones.
    m_cells.assign(size_t(m_entries.size()), QStringList());
    endResetModel();
}

void HistoryModel::fetchAll()
{
    // Each turn either adds rows or clears m_more, so the loop ends.
    while (m_more)
        fetchMore({});
}

const QStringList &HistoryModel::cells(int row) const
{
    // The reference points into the vector, so it holds only until the next load(), show() or
    // fetchMore().
    QStringList &cells = m_cells[size_t(row)];
    if (cells.isEmpty()) {
        const HistoryTexts &h = HistoryTextsFor(m_language);
        const HistoryEntry &e = m_entries[row];
        cells = QStringList {HistoryView::TimeText(e),
                             HistoryView::SiteText(e, m_language),
                             HistoryView::TechnicianText(e, m_language),
                             HistoryView::AdapterText(e),
                             h.operationName(e.operation),
                             HistoryView::OutcomeText(e, m_language),
                             HistoryView::ChangesText(e, m_language)};
    }
    return cells;
}

int HistoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int HistoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant HistoryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QVariant();
    // Shown as written: a control or a bidirectional override in a site (typed here or
    // received from the team) shows as its escape, never reorders the cell; a tool tip would
    // read markup the technician typed as markup.
    const QString text = TerminalText::Visible(cells(index.row())[index.column()]);
    // The tool tip is cut before it is escaped; the other way round the cut could split an entity
    // such as &lt; in two.
    return role == Qt::DisplayRole ? text : text.left(1000).toHtmlEscaped();
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 7)
        return QAbstractTableModel::headerData(section, orientation, role);
    const HistoryTexts &h = HistoryTextsFor(m_language);
    const QString *const heads[]
        = {&h.timeColumn,      &h.siteColumn,    &h.technicianColumn, &h.adapterColumn,
           &h.operationColumn, &h.outcomeColumn, &h.changesColumn};
    return *heads[section];
}

bool HistoryModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_more;
}

void HistoryModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_more || !m_store)
        return;
    // m_more is true only after a full page, so there is a last entry to continue from.
    QList<HistoryEntry> page;
    // A page that cannot be read ends the table where it is; the first page said why.
    if (!m_store->readPage(m_filter, m_entries.last().sequence, PageSize, &page, nullptr)
        || page.isEmpty()) {
        m_more = false;
        return;
    }
    m_more = page.size() == PageSize;
    // The last row is inclusive: 10 entries added to 256 are rows 256 to 265. Both lists must have
    // grown before endInsertRows(), as a view may ask for the new cells at once.
    beginInsertRows({}, int(m_entries.size()), int(m_entries.size() + page.size() - 1));
    m_entries += page;
    m_cells.resize(size_t(m_entries.size()));
    endInsertRows();
}
