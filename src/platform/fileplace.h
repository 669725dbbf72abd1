#pragma once

#include "platform/filesystem.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace kv::platform {

// Where bytes written to a path would land: the directory the path finally
// leads to, after following the links of its final name the way the
// system does (a relative target counts from the link's own directory),
// and the final name in it. Once the directory is open, everything acts in
// that one directory, whatever is renamed or linked meanwhile.
class FilePlace {
public:
    // Follows the links; opens nothing yet.
    explicit FilePlace(const QString &path);
    ~FilePlace();
    FilePlace(const FilePlace &) = delete;
    FilePlace &operator=(const FilePlace &) = delete;

    // The directory, as the system names it, and the final name in it.
    QString directory() const;
    QString name() const;
    // The path ends in a directory itself ("/", ".", ".."): no name in it.
    bool namesNoFile() const;

    // Opens the directory. Throws SystemError naming it (missing() when it
    // does not exist).
    void openDirectory();
    // The open directory's identity; nothing when the system cannot say.
    std::optional<FileIdentity> directoryIdentity() const;

    // What the final name holds now, a link not followed; nothing when no
    // file has the name.
    enum class Kind { Directory, RegularFile, Other };
    struct Entry {
        Kind kind;
        FileIdentity identity;
    };
    std::optional<Entry> entry() const;

    // Writes every byte into the file of that name as it stands (a device
    // or a pipe). False, with nothing written, when a regular file has the
    // name by now. Throws SystemError with the system's reason.
    bool writeUnlessRegularFile(const QByteArray &bytes) const;
    // Writes the bytes to a new file beside the name, synced, and renames it
    // over the name: a failure leaves an older file of that name as it was,
    // and an older file keeps its permission bits. Throws SystemError.
    void replaceWith(const QByteArray &bytes) const;

private:
    // The names and the open directory, as the system keeps them.
    struct State;
    std::unique_ptr<State> m_state;
};

// Writes every byte to standard output. Throws SystemError with the
// system's reason.
void writeToStandardOutput(const QByteArray &bytes);

} // namespace kv::platform
