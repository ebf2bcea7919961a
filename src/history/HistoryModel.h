#pragma once

#include "HistoryStore.h"
#include "base/BuildProfile.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

/// The history as a table, newest first, read a page at a time as a view scrolls to it: a
/// long history opens in the time one page takes. The cells are the window's columns (time,
/// site, technician, adapter, operation, outcome, changes) in the profile's words, made when
/// first shown. It never writes the history.
class HistoryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// Entries read at a time.
    static constexpr int PageSize = 256;

    explicit HistoryModel(BuildProfile language, QObject *parent = nullptr);
    ~HistoryModel() override;

    /// Shows the entries of the history at path that pass the filter, from the newest. No file
    /// is an empty history, and looking at it creates none. False with the reason; then
    /// nothing is shown.
    bool load(const QString &path, const HistoryFilter &filter, QString *reason);
    /// Shows these entries, newest first, read elsewhere (the team's shared history); nothing
    /// more is read.
    void show(QList<HistoryEntry> entries);
    /// Reads the entries not read yet (before a copy or an export of all of them).
    void fetchAll();

    /// The entry of a row read so far.
    const HistoryEntry &entry(int row) const { return m_entries[row]; }
    /// The row's cells as shown.
    const QStringList &cells(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    BuildProfile m_language;
    std::unique_ptr<HistoryStore> m_store;
    HistoryFilter m_filter;
    QList<HistoryEntry> m_entries;
    mutable std::vector<QStringList> m_cells; // made when first asked for
    bool m_more = false;
};
