// The data directory's files read through the platform, their failures
// worded as the log words them.

#include "files/filereading.h"

#include "dayfile/logerror.h"

namespace kv {

// The reader is opened in the member initializer, before any body runs, so only a try around the
// whole constructor can catch its failure; whichever handler runs, no ReadingFile comes into
// being.
ReadingFile::ReadingFile(const QString &path)
try : m_file(path) {
} catch (const platform::NotARegularFile &refused) {
    throw LogError::inFile(path, QStringLiteral("is %1, not a %2").arg(refused.whatItIs(), stationFileKind(path)));
} catch (const platform::SystemError &error) {
    throw LogError::inFile(path, error.problem());
}

qsizetype ReadingFile::read(char *buffer, qsizetype capacity)
{
    try {
        return m_file.read(buffer, capacity);
    } catch (const platform::SystemError &error) {
        // The path comes from the error because this class keeps none of its own.
        throw LogError::inFile(error.path(), error.problem());
    }
}

void ReadingFile::seek(qint64 offset)
{
    try {
        m_file.seek(offset);
    } catch (const platform::SystemError &error) {
        throw LogError::inFile(error.path(), error.problem());
    }
}

QString stationFileKind(const QString &path)
{
    // Only the ending counts, and its case matters: day.history.bak is a day file here.
    if (path.endsWith(QLatin1String(".history")))
        return QStringLiteral("journal");
    if (path.endsWith(QLatin1String(".txt")))
        return QStringLiteral("summary file");
    return QStringLiteral("day file");
}

} // namespace kv
