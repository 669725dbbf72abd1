#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>

namespace kv {

// SHA-256 taken a piece at a time, as the journal's entries and views give
// it: lowercase hex.
class Sha256 {
public:
    void addData(QByteArrayView bytes) { m_hash.addData(bytes); }
    // Lowercase hex of the digest of everything added.
    QByteArray resultHex() const { return m_hash.result().toHex(); }

private:
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

} // namespace kv
