#pragma once

#include <QByteArray>
#include <QString>

namespace kv {

// What a command-line run writes on standard output (a listing, the usage), with every write checked: a full
// disk or a closed pipe behind it is a failure of the run, not a silent loss.
class StandardOutput {
public:
    // False when the bytes could not be handed on; failure() says why.
    bool write(const QByteArray &bytes);
    // Flushes and closes standard output; false when the last bytes could
    // not be written.
    bool close();

    QString failure() const { return m_failure; }

private:
    bool fail(int error);

    QString m_failure;
};

} // namespace kv
