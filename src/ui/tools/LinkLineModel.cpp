/*
 * Presents the monitor's lines to a view without copying them: data reads the monitor directly,
 * while m_rows holds the row count the view has been told. The monitor changes first, then
 * LineAdded or Reset brings m_rows up to it with the notifications Qt requires.
 */
#include "LinkLineModel.h"

#include <QBrush>
#include <QColor>
#include <QFontDatabase>

namespace {

// These positions must match the order of the cells from LineCells and of the captions in the
// texts.
constexpr int TimeColumn = 0;
constexpr int RequestColumn = 2;
constexpr int VerdictColumn = 4;
constexpr int ReplyColumn = 6;

} // namespace

LinkLineModel::LinkLineModel(const LinkMonitor &monitor, const LinkMonitorTexts &texts,
                             QObject *parent)
    : QAbstractTableModel(parent)
    , m_monitor(monitor)
    , m_texts(texts)
    , m_rows(int(monitor.lines().size()))
{ }

// Call this once after each line taken. Growing from 3 lines to 4 only inserts row 3. At a full
// 500, the size stays 500: row 0 is removed, m_rows becomes 499, and row 499 is inserted.
void LinkLineModel::LineAdded()
{
    const int size = int(m_monitor.lines().size());
    if (size <= m_rows) {
        // The oldest line made room for the new one.
        beginRemoveRows(QModelIndex(), 0, m_rows - size);
        m_rows = size - 1;
        endRemoveRows();
    }
    beginInsertRows(QModelIndex(), m_rows, size - 1);
    m_rows = size;
    endInsertRows();
}

void LinkLineModel::Reset()
{
    beginResetModel();
    m_rows = int(m_monitor.lines().size());
    endResetModel();
}

int LinkLineModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int LinkLineModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_texts.columns.size());
}

QVariant LinkLineModel::data(const QModelIndex &index, int role) const
{
    // The check is against the monitor itself, as it may already hold fewer lines than m_rows
    // before Reset is called.
    if (!index.isValid() || index.row() >= int(m_monitor.lines().size()))
        return QVariant();
    const LinkLine &line = m_monitor.lines()[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        // The day is in the tool tip and the saved text; the column keeps to the time.
        if (index.column() == TimeColumn)
            return line.time.toString(QStringLiteral("HH:mm:ss.zzz"));
        return LineCells(line, m_texts).value(index.column());
    case Qt::ToolTipRole:
        if (index.column() == ReplyColumn || index.column() == RequestColumn
            || index.column() == TimeColumn)
            return LineCells(line, m_texts).value(index.column());
        return QVariant();
    case Qt::FontRole:
        if (index.column() == RequestColumn || index.column() == ReplyColumn)
            return QFontDatabase::systemFont(QFontDatabase::FixedFont);
        return QVariant();
    case Qt::ForegroundRole:
        // Only the verdict's own cell turns red; an invalid value leaves the others in the view's
        // colour.
        if (index.column() == VerdictColumn && line.verdict != LinkVerdict::Accepted)
            return QBrush(QColor(180, 0, 0));
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant LinkLineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return m_texts.columns.value(section);
    return QVariant();
}
