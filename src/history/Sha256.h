#pragma once

#include <QByteArray>
#include <QByteArrayView>

/// SHA-256 of bytes, as lower-case hex; both functions give the same digest.

/// For one digest at a time (an entry sealed): Qt's own, which needs nothing more loaded.
QByteArray Sha256Hex(QByteArrayView bytes);

/// For many in a row (a chain checked): OpenSSL's, which uses the processor's SHA instructions
/// where it has them and is loaded when first asked for, so that a program that never checks a
/// chain neither starts slower nor carries it. Qt's stands in where it cannot be loaded.
QByteArray Sha256HexOfMany(QByteArrayView bytes);
