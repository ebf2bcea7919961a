#include "Sha256.h"

// A build without OpenSSL (Windows): Qt's own digest for a chain too.
QByteArray Sha256HexOfMany(QByteArrayView bytes)
{
    return Sha256Hex(bytes);
}
