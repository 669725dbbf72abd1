/*
 * Computes SHA-256 through OpenSSL's EVP calls, with one digest context that is set up on
 * construction, fed in order and freed on destruction.
 */
#include "journal/sha256.h"

#include <openssl/evp.h>

#include <new>

namespace kv {

struct Sha256::Context {
    EVP_MD_CTX *md = nullptr;
};

Sha256::Sha256() : m_context(std::make_unique<Context>())
{
    m_context->md = EVP_MD_CTX_new();
    if (!m_context->md || EVP_DigestInit_ex(m_context->md, EVP_sha256(), nullptr) != 1)
        throw std::bad_alloc();
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(m_context->md);
}

void Sha256::addData(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        EVP_DigestUpdate(m_context->md, bytes.data(), static_cast<std::size_t>(bytes.size()));
}

// Finalising ends the digest, so call this once, after the last addData; the 32 bytes become 64
// hex characters.
QByteArray Sha256::resultHex()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context->md, digest, &length);
    return QByteArray(reinterpret_cast<const char *>(digest), static_cast<qsizetype>(length)).toHex();
}

} // namespace kv
