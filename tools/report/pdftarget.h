#pragma once

#include "platform/fileplace.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <stdexcept>

namespace kv::report {

// --pdf names a file of the station's log: refused before a byte is written
// (exit status 2), whichever path leads there.
class PdfRefusal : public std::runtime_error {
public:
    explicit PdfRefusal(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The place a PDF goes, decided on what is opened there: the directory the
// path finally leads to, through every symbolic link, "..", linked folder
// and bind mount, and the file of that name when there is one. The station's
// files are recognised by their device and inode, so no other path to one
// of them gets past.
class PdfTarget {
public:
    // Throws PdfRefusal for a file of the station's log, PrintError (from
    // print/printerror.h) when the place cannot be opened.
    PdfTarget(const QString &pdfPath, const QString &dataDir);
    ~PdfTarget();
    PdfTarget(const PdfTarget &) = delete;
    PdfTarget &operator=(const PdfTarget &) = delete;

    // Puts the document there. A regular file is written beside under a
    // temporary name and renamed over it, so a failure leaves an older file
    // of that name as it was; "-" (standard output) and devices are written
    // directly. Throws PrintError naming the cause.
    void write(const QByteArray &document) const;

private:
    enum class Kind {
        Replaced,       // a regular file, or none yet
        Device,         // a device or a pipe, written in place
        StandardOutput, // "-"
    };

    QString m_pdfPath;
    Kind m_kind = Kind::Replaced;
    // The directory the name lives in and the final name; none for "-".
    std::unique_ptr<platform::FilePlace> m_place;
};

} // namespace kv::report
