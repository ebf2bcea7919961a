/*
 * Hashes in one call; empty input also gives 64 hex characters.
 */
#include "Sha256.h"

#include <QCryptographicHash>

QByteArray Sha256Hex(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}
