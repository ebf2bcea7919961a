#include "Libpq.h"

// A build for a system without libpq (Windows): the shared history has no server driver there,
// which the history says where a server is named; the local history works the same.
namespace Libpq {

bool Available()
{
    return false;
}

std::optional<QList<QPair<QString, QString>>> ParseAddress(const QString &)
{
    return std::nullopt;
}

void SilenceNotices(const QVariant &) { }

} // namespace Libpq
