#pragma once

#include "link/LinkMonitor.h"
#include "link/LinkMonitorText.h"

#include <QAbstractTableModel>

/// The link monitor's lines as a table for a view: one row per transmission, the columns of
/// LineCells. It follows the monitor through LineAdded and Reset.
class LinkLineModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    LinkLineModel(const LinkMonitor &monitor, const LinkMonitorTexts &texts,
                  QObject *parent = nullptr);

    /// The monitor took a line, and may have dropped its oldest to make room.
    void LineAdded();
    /// The monitor's lines were replaced or cleared.
    void Reset();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const LinkMonitor &m_monitor;
    const LinkMonitorTexts &m_texts;
    int m_rows = 0;
};
