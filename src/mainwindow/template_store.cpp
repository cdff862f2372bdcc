/*
 * Stores renaming templates in the settings store's "Templates" section, each as a number, a name
 * value keyed by that number and a subsection of 46 values. "Line" lists the numbers in creation
 * order and is the only list searched by name, while "Counter" records the last number handed out.
 * saveTemplate either rewrites one template's values or gives out a fresh number, and
 * deleteTemplate removes every template with a matching name. Name comparison ignores letter case
 * throughout.
 */
#include "mainwindow/template_store.h"

#include <QRegularExpression>

#include <algorithm>

#include "app/error.h"
#include "app/settings_store.h"

namespace brindle {

namespace {

const QString kSection = QStringLiteral("Templates");
const QString kCounter = QStringLiteral("Counter");
const QString kLine = QStringLiteral("Line");
const QString kCurrent = QStringLiteral("Current");
// The largest int16_t; template numbers are returned as int16_t, so any number beyond it is
// refused with an overflow.
constexpr int kLargestNumber = 32767;

QString valuesSection(int number) { return kSection + QLatin1Char('\\') + QString::number(number); }

QStringList lineElements()
{
    const QString line = settingsStore().read(kSection, kLine);
    // An empty "Line" gives no elements rather than one empty element; a "Line" such as "3||5"
    // still yields an empty element, which storedName treats as naming nothing.
    return line.isEmpty() ? QStringList() : line.split(QLatin1Char('|'));
}

// The stored name of a "Line" element; an empty element names nothing.
QString storedName(const QString& element)
{
    return element.isEmpty() ? QString() : settingsStore().read(kSection, element);
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The number at the start of "Counter" (leading blanks allowed); 0 when
// absent, negative or not starting with a number.
long long storedCounter()
{
    // Only the leading digits count, so "12abc" gives 12 and "-4" gives 0. At most 12 digits are
    // parsed, which keeps toLongLong in range; "0000000000000009" reads as "000000000000", that is
    // 0.
    static const QRegularExpression leading(QStringLiteral("^\\s*\\+?([0-9]+)"));
    const QRegularExpressionMatch m = leading.match(settingsStore().read(kSection, kCounter));
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const long long n = m.captured(1).left(12).toLongLong(&ok);
    return ok ? n : 0;
}

bool numberInUse(long long n)
{
    const QString key = QString::number(n);
    // A number counts as taken while its name value or any value in its own section is still
    // stored, even if "Line" no longer lists it.
    return settingsStore().contains(kSection, key) || !settingsStore().keys(valuesSection(int(n))).isEmpty();
}

int16_t newTemplateNumber()
{
    long long n = storedCounter();
    // A "Counter" lost or damaged by hand must not hand out a number that
    // an existing template still has.
    for (const QString& element : lineElements()) {
        // Only plain elements of 1 to 12 digits raise the floor; for example Counter "4" and Line
        // "2|7" give n = 7, so the new number is 8 unless 8 is still in use.
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,12}$"));
        if (digits.match(element).hasMatch())
            n = std::max(n, element.toLongLong());
    }
    ++n;
    while (n <= kLargestNumber && numberInUse(n))
        ++n;
    if (n > kLargestNumber)
        raiseError(kErrOverflow, QStringLiteral("Overflow"));
    return static_cast<int16_t>(n);
}

void writeValues(int number, const TemplateValues& values)
{
    const QString section = valuesSection(number);
    for (const auto& [key, text] : templateEntries(values))
        settingsStore().write(section, key, text);
}

}  // namespace

QList<std::pair<QString, QString>> templateEntries(const TemplateValues& v)
{
    const auto index = [](int i) { return QString::number(i); };
    QList<std::pair<QString, QString>> e;
    e.append({QStringLiteral("CounterStart"), v.counterStart});
    e.append({QStringLiteral("CounterRange"), index(v.counterDigitsIndex)});
    for (int i = 0; i < 3; ++i)
        e.append({QStringLiteral("Date%1").arg(i), index(v.fileDateParts[size_t(i)])});
    e.append({QStringLiteral("DateSeparator"), v.fileDateSeparator});
    for (int i = 0; i < 3; ++i)
        e.append({QStringLiteral("TDate%1").arg(i), index(v.todayDateParts[size_t(i)])});
    e.append({QStringLiteral("TDateSeparator"), v.todayDateSeparator});
    e.append({QStringLiteral("CaseParentFolder"), index(v.parentFolder.caseIndex)});
    e.append({QStringLiteral("CaseOldFile"), index(v.sourceName.caseIndex)});
    e.append({QStringLiteral("CaseExt"), index(v.extension.caseIndex)});
    e.append({QStringLiteral("CutFile"), index(v.sourceName.removeModeIndex)});
    e.append({QStringLiteral("CutParentFolder"), index(v.parentFolder.removeModeIndex)});
    e.append({QStringLiteral("CutExt"), index(v.extension.removeModeIndex)});
    // Both loops below use this fixed order, so the Cut and Add keys come out for File, then
    // ParentFolder, then Ext.
    const std::pair<const char*, const NameBlockValues*> blocks[] = {
        {"File", &v.sourceName}, {"ParentFolder", &v.parentFolder}, {"Ext", &v.extension}};
    for (const auto& [name, b] : blocks) {
        const QString n = QString::fromLatin1(name);
        e.append({QStringLiteral("Cut") + n + QStringLiteral("N"), b->removeN});
        e.append({QStringLiteral("Cut") + n + QStringLiteral("X"), b->removeK});
        e.append({QStringLiteral("Cut") + n + QStringLiteral("Text"), b->removeText});
    }
    // The source name's replace fields carry no block name.
    e.append({QStringLiteral("Replace1"), v.sourceName.replaceWhat});
    e.append({QStringLiteral("Replace2"), v.sourceName.replaceWith});
    e.append({QStringLiteral("ReplaceParentFolder1"), v.parentFolder.replaceWhat});
    e.append({QStringLiteral("ReplaceParentFolder2"), v.parentFolder.replaceWith});
    e.append({QStringLiteral("ReplaceExt1"), v.extension.replaceWhat});
    e.append({QStringLiteral("ReplaceExt2"), v.extension.replaceWith});
    e.append({QStringLiteral("GroupBy"), index(v.groupByIndex)});
    e.append({QStringLiteral("AddFile"), index(v.sourceName.addModeIndex)});
    e.append({QStringLiteral("AddParentFolder"), index(v.parentFolder.addModeIndex)});
    e.append({QStringLiteral("AddExt"), index(v.extension.addModeIndex)});
    for (const auto& [name, b] : blocks) {
        const QString n = QString::fromLatin1(name);
        e.append({QStringLiteral("Add") + n + QStringLiteral("N"), b->addN});
        e.append({QStringLiteral("Add") + n + QStringLiteral("Text1"), b->addText1});
        e.append({QStringLiteral("Add") + n + QStringLiteral("Text2"), b->addText2});
    }
    e.append({QStringLiteral("SortColumn"), index(v.sortColumn)});
    e.append({QStringLiteral("SortOrder"), v.sortAscending ? QStringLiteral("1") : QStringLiteral("0")});
    return e;
}

std::optional<QString> findTemplate(const QString& name)
{
    // Elements are searched in "Line" order, so when names repeat the earliest created template is
    // found.
    for (const QString& element : lineElements())
        if (sameName(storedName(element), name))
            return element;
    return std::nullopt;
}

int16_t templateNumber(const QString& element)
{
    // One to five digits with no leading zero: "0", "007" and "" are type mismatches, while
    // 32768-99999 pass the pattern and fail the range check.
    static const QRegularExpression digits(QStringLiteral("^[1-9][0-9]{0,4}$"));
    if (!digits.match(element).hasMatch())
        raiseError(kErrTypeMismatch, QStringLiteral("Type mismatch"));
    const int n = element.toInt();
    if (n > kLargestNumber)
        raiseError(kErrOverflow, QStringLiteral("Overflow"));
    return static_cast<int16_t>(n);
}

int16_t saveTemplate(const QString& name, int16_t rewriteNumber, const TemplateValues& values)
{
    if (name.isEmpty() && rewriteNumber == 0)
        return 0;
    if (rewriteNumber > 0) {
        writeValues(rewriteNumber, values);
        return rewriteNumber;
    }
    // The number is found before any write, so an overflow leaves the store unchanged.
    const int16_t n = newTemplateNumber();
    const QString number = QString::number(n);
    settingsStore().write(kSection, kCounter, number);
    settingsStore().write(kSection, number, name);
    const QString line = settingsStore().read(kSection, kLine);
    settingsStore().write(kSection, kLine, line.isEmpty() ? number : line + QLatin1Char('|') + number);
    writeValues(n, values);
    return n;
}

void deleteTemplate(const QString& name)
{
    QStringList kept;
    QList<int16_t> deleted;
    // Every match is converted in this first pass, so a bad number raises before "Line" or any
    // value is changed.
    for (const QString& element : lineElements()) {
        if (sameName(storedName(element), name))
            deleted.append(templateNumber(element));
        else
            kept.append(element);
    }
    // The remaining elements keep their old order; with none left an empty "Line" is written.
    settingsStore().write(kSection, kLine, kept.join(QLatin1Char('|')));
    for (int16_t n : deleted) {
        settingsStore().deleteValue(kSection, QString::number(n));
        settingsStore().deleteSection(valuesSection(n));
    }
    settingsStore().write(kSection, kCurrent, QStringLiteral("0"));
}

}  // namespace brindle
