#pragma once
// The print queues that scripts/test-printers.sh creates, and ways to look at what reached them.
#include <QMap>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <chrono>

namespace quireline::testprinters {

inline const QString kPdfQueue = QStringLiteral("Quireline_PDF");
inline const QString kTrayQueue = QStringLiteral("Quireline_Trays");
inline const QString kFailingQueue = QStringLiteral("Quireline_Failing");
inline const QString kStoppedQueue = QStringLiteral("Quireline_Stopped");
inline const QString kRejectingQueue = QStringLiteral("Quireline_Rejecting");
/// Where the queues put each job (see the script).
inline const QString kPdfOutput = QStringLiteral("/var/spool/cups-pdf/quireline");
inline const QString kTrayOutput = QStringLiteral("/var/spool/quireline-test/trays");
/// Long enough for a job on a busy machine; a job takes about a second.
constexpr std::chrono::milliseconds kJobTimeout{60000};

/// The project's PPD file of the tray printer.
QString trayPpd();

/// Writes a PDF with one page per size, each page saying "Page N".
void writePdf(const QString& path, const QList<QPageSize>& pages);

struct PdfFacts {
    int pages = 0;
    QList<QSizeF> pageSizes; ///< in points
    QString text;            ///< pages separated by form feeds
    QString error;
};
/// What pdfinfo and pdftotext read from a PDF file.
PdfFacts readPdf(const QString& path);

/// The PDF the PDF queue made of a job; empty when there is none.
QString pdfOfJob(int jobId);
/// The key=value lines the tray queue's device wrote for a job; empty when there are none.
QMap<QString, QString> trayJobMetadata(int jobId);
/// The data the tray queue's device received for a job (PostScript).
QByteArray trayJobData(int jobId);
/// The newest job the server has of a queue, waited for until it ended; 0 when there is none.
int newestEndedJob(const QString& queue);
/// The words of an option string as CUPS passes it to a device ("a=b c=d").
QStringList optionWords(const QString& options);

} // namespace quireline::testprinters
