// The file writing of the log through the platform's synced writes: the
// log refuses a symbolic link first and words each failure as its own.

#include "files/fileappending.h"
#include "files/filewriting.h"

#include "dayfile/logerror.h"
#include "files/filereading.h"
#include "platform/filesystem.h"
#include "platform/syncedwrites.h"
#include "platform/systemerror.h"

namespace kv {

namespace {

// Runs one of the platform's writes; its failure becomes the log's, naming
// the file in the same words.
template <typename Write> auto asLogError(Write write)
{
    try {
        return write();
    } catch (const platform::NotARegularFile &refused) {
        throw LogError::inFile(
            refused.path(), QStringLiteral("is %1, not a %2").arg(refused.whatItIs(), stationFileKind(refused.path())));
    } catch (const platform::SystemError &error) {
        throw LogError::inFile(error.path(), error.problem());
    }
}

} // namespace

void replaceFile(const QString &path, const QByteArray &bytes)
{
    refuseSymbolicLink(path);
    asLogError([&] { platform::replaceFile(path, bytes); });
}

bool createFileIfAbsent(const QString &path, const QByteArray &bytes)
{
    return asLogError([&] { return platform::createFileIfAbsent(path, bytes); });
}

bool copyToNewFile(const QString &from, const QString &to)
{
    if (platform::nameTaken(to))
        return false;
    ReadingFile source(from);
    return asLogError([&] { return platform::copyToNewFile(source.platformFile(), to); });
}

bool fillEmptyFile(const QString &path, const QByteArray &bytes)
{
    refuseSymbolicLink(path);
    return asLogError([&] { return platform::fillEmptyFile(path, bytes); });
}

void writeAtEndSynced(const QString &path, qint64 at, const QByteArray &bytes)
{
    // A journal, like the day files, is never written through a link.
    refuseSymbolicLink(path);
    asLogError([&] { platform::writeAtEndSynced(path, at, bytes); });
}

} // namespace kv
