/*
 * Reads the control words of one list-table level and builds paragraph labels from a level's
 * template. read fills the fields as words arrive. label walks the level text, copying literal
 * characters and replacing each placeholder with the number of the level it names, written through
 * formatNumber in that level's format. Bullet levels pass through bulletOf so that unusable symbol
 * characters become a plain bullet. followingText gives what separates the label from the
 * paragraph text.
 */
#include "files/rtfreader/RtfListLevel.h"

#include <algorithm>

namespace quireline {

namespace {

constexpr QChar kBullet = QChar(0x2022);

QString romanNumeral(int n)
{
    static const std::pair<int, const char*> kParts[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"},
                                                         {100, "C"},  {90, "XC"},  {50, "L"},  {40, "XL"},
                                                         {10, "X"},   {9, "IX"},   {5, "V"},   {4, "IV"},
                                                         {1, "I"}};
    // Only 1 to 3999 are written as Roman numerals; zero, negatives and larger numbers come out as
    // decimals. Example: 1994 takes M, CM, XC and IV and reads MCMXCIV.
    if (n <= 0 || n >= 4000)
        return QString::number(n);
    QString text;
    for (const auto& [value, letters] : kParts)
        for (; n >= value; n -= value)
            text += QLatin1String(letters);
    return text;
}

QString letterNumber(int n)
{
    if (n <= 0)
        return QString::number(n);
    QString text;
    // Counts in base 26 with no zero digit: 1 is A, 26 is Z, 27 is AA. For 28, (28-1)%26 gives B
    // and n becomes 1, which gives A, so the result is AB.
    for (; n > 0; n = (n - 1) / 26)
        text.prepend(QChar(u'A' + (n - 1) % 26));
    return text;
}

QString ordinalNumber(int n)
{
    // The suffix follows the last two digits of the magnitude, and 11 to 13 take th. So 112 gives
    // 112th, while 21 gives 21st and -1 gives -1st.
    const int lastTwo = std::abs(n) % 100;
    const int last = lastTwo % 10;
    const char* suffix = lastTwo >= 11 && lastTwo <= 13 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
    return QString::number(n) + QLatin1String(suffix);
}

// The character a bullet level shows: its own when it is an ordinary one; the symbol fonts'
// private codes and control characters become a plain bullet.
QString bulletOf(const QString& text)
{
    if (text.isEmpty())
        return QString(kBullet);
    const char16_t c = text.front().unicode();
    // Only the first character is tested. A control character or one in the Private Use Area,
    // U+E000 to U+F8FF, turns the whole label into a bullet.
    if (c < 0x20 || (c >= 0xE000 && c <= 0xF8FF))
        return QString(kBullet);
    return text;
}

} // namespace

bool RtfListLevel::read(RtfKeyword k, const RtfToken& t)
{
    switch (k) {
    case RtfKeyword::levelnfc:
    case RtfKeyword::levelnfcn:
        numberFormat = t.parameter;
        return true;
    case RtfKeyword::leveljc:
    case RtfKeyword::leveljcn:
        alignment = t.parameter;
        return true;
    case RtfKeyword::levelstartat:
        startAt = t.parameter;  // clamped when the list ends
        return true;
    case RtfKeyword::levelfollow:
        // A parameter of 1 means a space and 2 means nothing; 0 and any other value give a tab.
        follower = t.parameter == 1 ? Follower::Space : t.parameter == 2 ? Follower::Nothing : Follower::Tab;
        return true;
    case RtfKeyword::levellegal:
        legal = t.toggle();
        return true;
    case RtfKeyword::levelnorestart:
        noRestart = t.toggle();
        return true;
    case RtfKeyword::li:
    case RtfKeyword::lin:
        leftIndent = t.length();
        hasIndents = true;
        return true;
    case RtfKeyword::fi:
        firstIndent = t.length();
        hasIndents = true;
        return true;
    default:
        return false;
    }
}

QString RtfListLevel::formatNumber(int n, int format)
{
    switch (format) {
    case UpperRoman:
        return romanNumeral(n);
    case LowerRoman:
        return romanNumeral(n).toLower();
    case UpperLetter:
        return letterNumber(n);
    case LowerLetter:
        return letterNumber(n).toLower();
    case Ordinal:
        return ordinalNumber(n);
    case LeadingZero:
        // Only 0 to 9 get a leading zero: 7 reads 07, while 12 and -3 stay as they are.
        return n >= 0 && n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
    case Bullet:
    case NoNumber:
        return QString();
    default:
        return QString::number(n);
    }
}

QString RtfListLevel::label(const std::vector<RtfListLevel>& levels, size_t self, const std::vector<int>& numbers)
{
    if (self >= levels.size() || self >= numbers.size())
        return QString();
    const RtfListLevel& level = levels[self];
    if (level.numberFormat == NoNumber)
        return QString();
    if (level.text.isEmpty()) {  // no template: the number and a full stop, or a bullet
        if (level.numberFormat == Bullet)
            return QString(kBullet);
        return formatNumber(numbers[self], level.numberFormat) + u'.';
    }
    // The first character holds the template's length, clamped to the characters that follow it.
    // Example: the six-character text length 4, C, H, space, placeholder 0 and ';' gives a body of
    // C, H, space and the placeholder, so the ';' falls outside.
    const qsizetype length = std::min<qsizetype>(level.text.front().unicode(), level.text.size() - 1);
    QString body = level.text.mid(1, length);
    if (length == level.text.size() - 1 && body.endsWith(u';'))
        body.chop(1);  // a length past the text's end: the text ends at its closing ';'
    std::vector<bool> placeholder(size_t(body.size()), false);
    for (const QChar position : level.numberPositions) {
        // Level numbers are 1-based positions in the level text. Since body drops the length
        // character, they become 0-based positions in body; positions outside body are ignored.
        const qsizetype at = qsizetype(position.unicode()) - 1;
        if (at >= 0 && at < body.size())
            placeholder[size_t(at)] = true;
    }
    if (level.numberPositions.isEmpty() && level.numberFormat != Bullet) {
        // Without level numbers, any character whose code is below 9 is taken as the placeholder
        // of level 0 to 8.
        for (qsizetype i = 0; i < body.size(); ++i)
            placeholder[size_t(i)] = body[i].unicode() < 9;
    }
    QString label;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char16_t c = body[i].unicode();
        if (!placeholder[size_t(i)]) {
            // Control characters that are not placeholders are left out of the label.
            if (c >= 0x20)
                label += body[i];
            continue;
        }
        const size_t shown = c;
        if (shown > self)
            continue;  // a deeper level's number is not known here
        // Here shown is at most self, so levels[shown] and numbers[shown] are both in range. With
        // \levellegal, higher levels print as decimals: level 1 under an upper-roman level 0, with
        // numbers 2 and 3 and placeholders 0 and 1 around a full stop, reads 2.3 instead of II.3.
        const int format = level.legal && shown < self ? int(Decimal) : levels[shown].numberFormat;
        label += formatNumber(numbers[shown], format);
    }
    if (level.numberFormat == Bullet)
        return bulletOf(label);
    return label;
}

QString RtfListLevel::followingText() const
{
    // Tab is the default and is reached by falling out of the switch.
    switch (follower) {
    case Follower::Space:
        return QStringLiteral(" ");
    case Follower::Nothing:
        return QString();
    case Follower::Tab:
        break;
    }
    return QStringLiteral("\t");
}

} // namespace quireline
