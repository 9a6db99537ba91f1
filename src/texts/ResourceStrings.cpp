/*
 * Builds one process-wide table of every interface text of every language and answers lookups by
 * number. languages() pairs each language's base number with its data file, and pathOf turns that
 * file name into a Qt resource path. parse turns one file's bytes into id → text and reports bad
 * lines. readAllLanguages runs parse over each language and files every text under base plus id.
 * load builds that table on its first call and afterwards only reads it.
 */
#include "texts/ResourceStrings.h"

#include <quireline/Enums.h>

#include <QFile>
#include <QStringDecoder>
#include <QtDebug>

namespace quireline {

const std::vector<ResourceStrings::Language>& ResourceStrings::languages()
{
    // Built on the first call and returned by reference. readAllLanguages walks it in this order,
    // and a later entry whose base plus id equals an earlier number would overwrite it in the
    // table.
    static const std::vector<Language> list{
        {prEnglish, QStringLiteral("en.txt")},    {prFrench, QStringLiteral("fr.txt")},
        {prSpanish, QStringLiteral("es.txt")},    {prGerman, QStringLiteral("de.txt")},
        {prMalay, QStringLiteral("ms.txt")},      {prDutch, QStringLiteral("nl.txt")},
        {prItalian, QStringLiteral("it.txt")},    {prDanish, QStringLiteral("da.txt")},
        {prPortuguese, QStringLiteral("pt.txt")}, {prHungarian, QStringLiteral("hu.txt")},
        {prTurkish, QStringLiteral("tr.txt")},    {prPolish, QStringLiteral("pl.txt")},
        {prSlovenian, QStringLiteral("sl.txt")},  {prSwedish, QStringLiteral("sv.txt")},
        {prHebrew, QStringLiteral("he.txt")},     {prGreek, QStringLiteral("el.txt")},
    };
    return list;
}

QString ResourceStrings::pathOf(const Language& language)
{
    return QStringLiteral(":/quireline/texts/") + language.fileName;
}

QHash<int32_t, QString> ResourceStrings::parse(const QByteArray& data, QStringList* problems)
{
    QHash<int32_t, QString> texts;
    // With a null `problems` the checks still skip bad lines but say nothing. Each message reads
    // "line N: what", with N counted from 1.
    auto complain = [problems](int line, const QString& what) {
        if (problems)
            problems->append(QStringLiteral("line %1: %2").arg(line).arg(what));
    };
    // Splitting on '\n' alone leaves a "\r" on CRLF lines, which the next step chops. A file
    // ending in a newline yields a last empty piece.
    const QList<QByteArray> lines = data.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray raw = lines[i];
        if (raw.endsWith('\r'))
            raw.chop(1);
        // Blank lines, including a trailing newline's empty piece and a lone "\r", are skipped
        // without a complaint.
        if (raw.isEmpty())
            continue;
        const int lineNumber = i + 1;
        // A fresh stateless decoder for each line keeps an invalid byte sequence on one line from
        // marking the lines after it.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = utf8.decode(raw);
        if (utf8.hasError()) {
            complain(lineNumber, QStringLiteral("not UTF-8"));
            continue;
        }
        // Only the first tab separates, so any later tabs stay in the text.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            complain(lineNumber, QStringLiteral("no tab"));
            continue;
        }
        const QStringView idText = QStringView(line).left(tab);
        // One or two plain digits, with no sign and no spaces, keep the id within 0..99, so within
        // one block of kIdsPerBlock. For example "05" gives 5, while "5 " or "100" are rejected.
        bool digitsOnly = !idText.isEmpty() && idText.size() <= 2;
        for (QChar c : idText)
            digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digitsOnly) {
            complain(lineNumber, QStringLiteral("id is not a number from 0 to 99"));
            continue;
        }
        // The digit check above makes this conversion unable to fail or overflow.
        const int32_t id = idText.toInt();
        const QString text = line.mid(tab + 1);
        // Only text that is blank after trimming is rejected. The stored text keeps its
        // surrounding spaces, which InterfaceTexts trims when it uses them.
        if (text.trimmed().isEmpty()) {
            complain(lineNumber, QStringLiteral("empty text for id %1").arg(id));
            continue;
        }
        // The first line with an id wins; later lines with the same id are reported and dropped.
        if (texts.contains(id)) {
            complain(lineNumber, QStringLiteral("id %1 repeated").arg(id));
            continue;
        }
        texts.insert(id, text);
    }
    return texts;
}

namespace {

// A language whose file cannot be opened is warned about and contributes nothing, so its numbers
// make load() return nothing.
QHash<int64_t, QString> readAllLanguages()
{
    QHash<int64_t, QString> table;
    for (const ResourceStrings::Language& language : ResourceStrings::languages()) {
        QFile file(ResourceStrings::pathOf(language));
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning("quireline: interface texts %s are missing", qPrintable(file.fileName()));
            continue;
        }
        QStringList problems;
        const QHash<int32_t, QString> texts = ResourceStrings::parse(file.readAll(), &problems);
        for (const QString& problem : problems)
            qWarning("quireline: %s, %s", qPrintable(file.fileName()), qPrintable(problem));
        // Keys are widened to 64 bits before adding, so base plus id cannot overflow.
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            table.insert(int64_t(language.base) + it.key(), it.value());
    }
    return table;
}

} // namespace

std::optional<QString> ResourceStrings::load(int64_t number)
{
    // Read once per process; the table never changes afterwards, so any thread may read it.
    static const QHash<int64_t, QString> table = readAllLanguages();
    // Any number not in the table gives nullopt, including ids that parse rejected.
    const auto it = table.constFind(number);
    if (it == table.cend())
        return std::nullopt;
    return *it;
}

} // namespace quireline
