#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

namespace kv {

// SHA-256 taken a piece at a time, through libcrypto, which uses the
// processor's SHA instructions where there are some: a journal entry hashes
// the whole new day file, so the hash must cost little beside its write.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void addData(QByteArrayView bytes);
    // Lowercase hex of the digest of everything added; ends the hash.
    QByteArray resultHex();

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

} // namespace kv
