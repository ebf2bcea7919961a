/*
 * Computes the digest with OpenSSL's one-call function, resolved on first use, and falls back to
 * Sha256Hex() if the library, a symbol or the call itself fails.
 */
#include "Sha256.h"

#include <QLibrary>

#include <openssl/evp.h>

namespace {

struct OpenSsl
{
    decltype(&EVP_Digest) digest = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
};

const OpenSsl &Resolved()
{
    // Loaded once and never unloaded: other parts of the process may hold the same library.
    static const OpenSsl functions = [] {
        OpenSsl f;
        QLibrary library(QStringLiteral("crypto"), 3);
        if (!library.load())
            return f;
        f.digest = reinterpret_cast<decltype(&EVP_Digest)>(library.resolve("EVP_Digest"));
        f.sha256 = reinterpret_cast<decltype(&EVP_sha256)>(library.resolve("EVP_sha256"));
        return f;
    }();
    return functions;
}

} // namespace

QByteArray Sha256HexOfMany(QByteArrayView bytes)
{
    const OpenSsl &openSsl = Resolved();
    // A failed load leaves both pointers null, and either one missing rules OpenSSL out.
    if (openSsl.digest && openSsl.sha256) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        // EVP_Digest returns 0 on failure, which falls through to Qt's digest. On success size is
        // 32, giving 64 hex characters.
        if (openSsl.digest(bytes.data(), size_t(bytes.size()), digest, &size, openSsl.sha256(),
                           nullptr))
            return QByteArray(reinterpret_cast<const char *>(digest), int(size)).toHex();
    }
    return Sha256Hex(bytes);
}
