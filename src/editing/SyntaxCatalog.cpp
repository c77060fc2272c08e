/*
 * Builds the calculator's syntax catalogue and looks names up in it. Tables of usage texts,
 * base-literal prefixes, constants, commands and word operators are turned into catalogue items
 * once, on first use, and shared by every window. A window's full catalogue is that shared list
 * with the user's functions appended after it. Lookup tries the built-in entries first, through a
 * name index built once, and only then the user functions, so a built-in name shadows a user
 * function with the same name.
 */
#include "editing/SyntaxCatalog.h"

#include <QHash>

namespace {

using Item = MainWindow::CalculatorSyntaxItem;

// Usage texts of the callable functions, in the order they are offered. The
// name and the parameter labels are read off each text.
// clang-format off
const char* const functionSyntaxes[] = {
    // trigonometry
    "SIN(angle)", "COS(angle)", "TAN(angle)", "ASIN(value)", "ACOS(value)", "ATAN(value)", "ATAN2(y, x)",
    "RAD(degrees)", "DEG(radians)",
    // general
    "SQRT(value)", "ABS(value)", "SIGN(value)", "FRACTION(value)", "LOG(value)", "LN(value)", "EXP(value)",
    "ROUND([decimalPlaces,] value)", "FLOOR(value)", "CEIL(value)",
    // statistics
    "MIN(value1, value2, ...)", "MAX(value1, value2, ...)", "SUM(value1, value2, ...)", "AVG(value1, value2, ...)",
    "MEDIAN(value1, value2, ...)", "STDEV(value1, value2, ...)", "MODE(value1, value2, ...)",
    "COUNT(value1, value2, ...)", "RANGE(value1, value2, ...)", "STDEVP(value1, value2, ...)",
    "VARIANCE(value1, value2, ...)", "VARIANCEP(value1, value2, ...)", "GEOMEAN(value1, value2, ...)",
    "HARMEAN(value1, value2, ...)", "RMS(value1, value2, ...)", "SUMSQ(value1, value2, ...)",
    "PERCENTILE(percentile, value1, value2, ...)", "QUARTILE(number, value1, value2, ...)",
    "SKEW(value1, value2, ...)", "KURTOSIS(value1, value2, ...)",
    // random and integer
    "RANDOM()", "RANDINT(minimum, maximum)", "GCD(integer1, integer2)", "LCM(integer1, integer2)",
    // positional tolerance
    "POSITION(dx, dy)", "TRUEPOSITION(dx, dy)", "POSITION3D(dx, dy, dz)",
    "BONUSTOL(actualSize, materialConditionSize)", "TOTALTOL(statedTolerance, bonusTolerance)",
    "POSITIONALLOW(statedTolerance, actualSize, materialConditionSize)", "VCINTERNAL(mmcSize, geometricTolerance)",
    "VCEXTERNAL(mmcSize, geometricTolerance)", "RCINTERNAL(lmcSize, geometricTolerance)",
    "RCEXTERNAL(lmcSize, geometricTolerance)", "FIXEDFASTENER(holeMMC, fastenerMMC)",
    "FLOATINGFASTENER(holeMMC, fastenerMMC)", "COORDDEV(actual, basic)", "RADIALDEV(dx, dy)",
    "DIAMETRALDEV(dx, dy)", "ZEROTOLMMC(actualSize, mmcSize)", "BOUNDARYINTERNAL(featureSize, geometricTolerance)",
    "BOUNDARYEXTERNAL(featureSize, geometricTolerance)", "POSITIONMARGIN(allowedPosition, actualPosition)",
    "POSITIONUTIL(actualPosition, allowedPosition)",
    // programmer
    "BIN(integer)", "OCT(integer)", "HEX(integer)", "DEC(integer)", "AND(integer1, integer2)",
    "BITAND(integer1, integer2)", "OR(integer1, integer2)", "BITOR(integer1, integer2)", "XOR(integer1, integer2)",
    "BITXOR(integer1, integer2)", "NOT(integer)", "BITNOT(integer)", "SHL(integer, shiftCount)",
    "SHR(integer, shiftCount)", "LSHIFT(integer, shiftCount)", "RSHIFT(integer, shiftCount)",
};
// clang-format on

// clang-format off
const char* const dateSyntaxes[] = {
    "DATE(\"M/D/YYYY [H:MM AM/PM]\")", "DAYS(date1, date2)", "AGE(birthDate)", "WEEKDAY(date)", "DAY(date)",
    "MONTH(date)", "YEAR(date)", "HOUR(time)", "MINUTE(time)", "SECOND(time)",
};
// clang-format on

// clang-format off
const char* const financialSyntaxes[] = {
    "FV(rate, periods, presentValue [, payment])", "PV(rate, periods, futureValue [, payment])",
    "PMT(rate, periods, presentValue [, futureValue])", "NPER(rate, payment, presentValue [, futureValue])",
    "RATE(periods, payment, presentValue [, futureValue])", "IPMT(rate, paymentNumber, periods, presentValue)",
    "PPMT(rate, paymentNumber, periods, presentValue)", "BALANCE(rate, periods, presentValue, paymentsMade)",
    "INTEREST(rate, periods, presentValue)", "COMPOUND(principal, annualRate, compoundsPerYear, years)",
    "APY(annualRate, compoundsPerYear)", "APR(effectiveAnnualRate, compoundsPerYear)",
    "NPV(rate, cashFlow0, cashFlow1, ...)", "IRR(cashFlow0, cashFlow1, ...)", "ROI(initialValue, finalValue)",
    "CAGR(initialValue, finalValue, years)", "PERCENTCHANGE(oldValue, newValue)", "MARKUP(cost, markupRate)",
    "MARGIN(revenue, cost)", "DISCOUNT(price, discountRate)", "TAX(price, taxRate)",
};
// clang-format on

struct CommandEntry
{
    // The text typed for the command, which is also its catalogue name and the fallback for its
    // syntax.
    const char* name;
    const char* syntax;     // null: the name itself
    const char* parameters; // labels separated by '|'; null: none
};

// Names that extend another command, as MENU OUTPUT BASE HEX extends MENU, are separate entries.
// The hint code picks the longest command the line starts with, so the extended entry wins over
// the shorter one.
const CommandEntry commands[] = {
    {"CLEAR", nullptr, nullptr},
    {"CLR", nullptr, nullptr},
    {"CLS", nullptr, nullptr},
    {"VARS", nullptr, nullptr},
    {"VARIABLES", nullptr, nullptr},
    {"CLEAR VARIABLES", nullptr, nullptr},
    {"EXIT", nullptr, nullptr},
    {"END", nullptr, nullptr},
    {"CLOSE", nullptr, nullptr},
    {"QUIT", nullptr, nullptr},
    {"INFO", nullptr, nullptr},
    {"UPTIME", nullptr, nullptr},
    {"MIN", nullptr, nullptr},
    {"MAX", nullptr, nullptr},
    {"RESTORE", nullptr, nullptr},
    {"TOPMOST", nullptr, nullptr},
    {"TOP MOST", nullptr, nullptr},
    {"ONTOP", nullptr, nullptr},
    {"ON TOP", nullptr, nullptr},
    {"NOTONTOP", nullptr, nullptr},
    {"NOT ON TOP", nullptr, nullptr},
    {"NOT TOPMOST", nullptr, nullptr},
    {"NOT TOP MOST", nullptr, nullptr},
    {"FONT", "FONT size", "size"},
    {"FORMAT", "FORMAT=formatString", "formatString"},
    {"MENU", "MENU option [value]", "option|value"},
    {"MENU OUTPUT BASE", "MENU OUTPUT BASE [DEC/BIN/OCT/HEX]", "base"},
    {"MENU OUTPUT BASE DEC", nullptr, nullptr},
    {"MENU OUTPUT BASE BIN", nullptr, nullptr},
    {"MENU OUTPUT BASE OCT", nullptr, nullptr},
    {"MENU OUTPUT BASE HEX", nullptr, nullptr},
    {"MENU OUTPUT BASE DECIMAL", nullptr, nullptr},
    {"MENU OUTPUT BASE BINARY", nullptr, nullptr},
    {"MENU OUTPUT BASE OCTAL", nullptr, nullptr},
    {"MENU OUTPUT BASE HEXADECIMAL", nullptr, nullptr},
    {"HELP", "HELP [topic]", "topic"},
    {"HELP PROGRAMMER MATH", nullptr, nullptr},
    {"CREATE FUNCTION", "CREATE FUNCTION name(parameter, ...) = expression", "name(parameter, ...)|expression"},
    {"FUNCTIONS", nullptr, nullptr},
    {"DELETE FUNCTION", "DELETE FUNCTION [name]", "name"},
    {"SIMPLIFY", "SIMPLIFY expression-or-equation", "expression-or-equation"},
    {"ISOLATE", "ISOLATE variable, equation", "variable|equation"},
    {"HANDLE", "HANDLE [title]", "title"},
    {"SETTOPMOST", "SETTOPMOST [handle]", "handle"},
    {"SETNOTTOPMOST", "SETNOTTOPMOST [handle]", "handle"},
    {"SHOW", "SHOW [handle]", "handle"},
    {"HIDE", "HIDE [handle]", "handle"},
    {"ENABLE", "ENABLE [handle]", "handle"},
    {"DISABLE", "DISABLE [handle]", "handle"},
};

// Constants become plain items: a name with no syntax, no parameters and no function or command
// flag.
const char* const constants[] = {"PI", "EULER", "ANS", "TODAY", "NOW"};

// clang-format off
const char* const wordOperators[] = {
    "RAISED TO THE POWER OF", "TO THE POWER OF", "RAISED TO", "MULTIPLIED BY", "DIVIDED BY", "ADDED TO", "PLUS",
    "ADD", "ADDED", "MINUS", "SUBTRACT", "SUBTRACTED", "MULTIPLY", "MULTIPLIED", "TIMES", "OF", "DIVIDE", "DIVIDED",
    "OVER", "POWER", "EXPONENT", "EQUAL", "EQUALS", "POSITIVE", "NEGATIVE",
    // number words
    "ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE", "TEN", "ELEVEN", "TWELVE",
    "THIRTEEN", "FOURTEEN", "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN", "TWENTY", "THIRTY", "FORTY",
    "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY", "HUNDRED", "THOUSAND", "MILLION", "BILLION", "TRILLION",
    "POINT",
};
// clang-format on

// NAME(a, b [, c]) gives NAME and the labels a, b, c; a trailing "..." stays
// with the label before it, as in "value2, ...".
Item FunctionItem(const QString& syntax)
{
    Item item;
    const int open = syntax.indexOf(QLatin1Char('('));
    // The name is everything before the first "(", so "ATAN2(y, x)" gives ATAN2.
    item.name = syntax.left(open);
    item.syntax = syntax;
    item.isFunction = true;
    // DATE's parentheses hold a quoted pattern with commas-free text and brackets, which the label
    // split below would tear into pieces.
    if (item.name == QLatin1String("DATE")) {
        // Its argument is a quoted pattern, not a label.
        item.parameters = {QStringLiteral("dateText")};
        return item;
    }
    // The labels lie between the first "(" and the last ")". Square brackets mark optional parts
    // and are dropped. "ROUND([decimalPlaces,] value)" gives "decimalPlaces, value", which yields
    // the labels decimalPlaces and value.
    QString inner = syntax.mid(open + 1, syntax.lastIndexOf(QLatin1Char(')')) - open - 1);
    inner.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    const QStringList pieces = inner.split(QLatin1Char(','));
    for (const QString& piece : pieces) {
        const QString label = piece.trimmed();
        // Empty pieces are skipped, so "RANDOM()" yields no parameters at all rather than one
        // empty label.
        if (label.isEmpty())
            continue;
        // "MIN(value1, value2, ...)" yields value1 and "value2, ...". A "..." with no label before
        // it would be kept as a label of its own.
        if (label == QLatin1String("...") && !item.parameters.isEmpty())
            item.parameters.last() += QStringLiteral(", ...");
        else
            item.parameters.append(label);
    }
    return item;
}

// Only the name is set; the caller adds syntax, parameters or flags where an entry has them.
Item PlainItem(const QString& name)
{
    Item item;
    item.name = name;
    return item;
}

// The order of the appends matters. Lookup by name keeps the earliest entry, so a statistics
// function such as MIN comes before the MIN command and wins over it.
QList<Item> BuildBuiltInCatalog()
{
    QList<Item> catalog;
    for (const char* syntax : functionSyntaxes)
        catalog.append(FunctionItem(QString::fromLatin1(syntax)));

    // Base-literal prefixes: offered as words, never completed with "(" and
    // never given a hint.
    const char* const literals[][3] = {
        {"0b", "0b(binaryDigits)", "binaryDigits"},
        {"0o", "0o(octalDigits)", "octalDigits"},
        {"0x", "0x(hexadecimalDigits)", "hexadecimalDigits"},
    };
    // The literal prefixes get a syntax and a parameter but no function or command flag. The hint
    // code drops entries without those flags, so these prefixes never show a hint.
    for (const auto& literal : literals) {
        Item item = PlainItem(QString::fromLatin1(literal[0]));
        item.syntax = QString::fromLatin1(literal[1]);
        item.parameters = {QString::fromLatin1(literal[2])};
        catalog.append(item);
    }

    for (const char* syntax : dateSyntaxes)
        catalog.append(FunctionItem(QString::fromLatin1(syntax)));
    for (const char* syntax : financialSyntaxes)
        catalog.append(FunctionItem(QString::fromLatin1(syntax)));

    for (const char* name : constants)
        catalog.append(PlainItem(QString::fromLatin1(name)));

    for (const CommandEntry& command : commands) {
        Item item = PlainItem(QString::fromLatin1(command.name));
        // A command without its own syntax shows its name as its usage. "CLEAR" therefore has the
        // syntax "CLEAR", not an empty one, which the hint would refuse.
        item.syntax = QString::fromLatin1(command.syntax ? command.syntax : command.name);
        if (command.parameters)
            item.parameters = QString::fromLatin1(command.parameters).split(QLatin1Char('|'));
        item.isCommand = true;
        catalog.append(item);
    }

    // Word operators are flagged but carry no syntax or parameters.
    for (const char* word : wordOperators) {
        Item item = PlainItem(QString::fromLatin1(word));
        item.isWordOperator = true;
        catalog.append(item);
    }
    return catalog;
}

} // namespace

const QList<MainWindow::CalculatorSyntaxItem>& BuiltInCalculatorSyntaxItems()
{
    // Built on the first call, with the function-local static's one-time initialisation, and
    // returned by reference. Callers share a single list and do not rebuild it.
    static const QList<MainWindow::CalculatorSyntaxItem> builtInCatalog = BuildBuiltInCatalog();
    return builtInCatalog;
}

QList<MainWindow::CalculatorSyntaxItem> MainWindow::GetCalculatorSyntaxCatalog() const
{
    // The built-in entries are copied first, so user functions always follow them in the returned
    // list.
    QList<CalculatorSyntaxItem> catalog = BuiltInCalculatorSyntaxItems();
    catalog.append(GetCustomFunctionSyntaxItems());
    return catalog;
}

std::optional<MainWindow::CalculatorSyntaxItem> MainWindow::FindCalculatorSyntaxItem(const QString& name) const
{
    // The built-in entries come first in the catalogue, so they win over a
    // user function of the same name. Their ASCII names are found by index:
    // the stripped retry asks about every word of a line.
    static const QHash<QString, qsizetype> builtInIndex = [] {
        QHash<QString, qsizetype> index;
        const QList<CalculatorSyntaxItem>& items = BuiltInCalculatorSyntaxItems();
        // The loop runs from the end, and each insert overwrites an earlier value for the same
        // key. The smallest index therefore remains. "MIN" thus maps to the statistics function,
        // not the later command of the same name. Keys are upper-cased.
        for (qsizetype i = items.size() - 1; i >= 0; --i)
            index.insert(items.at(i).name.toUpper(), i);
        return index;
    }();
    // The index is keyed by toUpper, which agrees with a case-insensitive compare for ASCII text.
    // Any other name takes the linear scan below.
    bool ascii = true;
    for (const QChar c : name)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        const auto found = builtInIndex.constFind(name.toUpper());
        if (found != builtInIndex.cend())
            return BuiltInCalculatorSyntaxItems().at(*found);
    } else {
        // The scan returns the first match in catalogue order, the same earliest-entry rule that
        // the index keeps.
        for (const CalculatorSyntaxItem& item : BuiltInCalculatorSyntaxItems()) {
            if (item.name.compare(name, Qt::CaseInsensitive) == 0)
                return item;
        }
    }
    // User functions are looked up by their key rather than listed: the
    // evaluation asks about every called name, with any number defined.
    const auto found = customFunctions.constFind(name.toUpper());
    // The key must also equal the name case-insensitively. A match reached only through toUpper's
    // folding, without that equality, is not taken.
    if (found != customFunctions.cend() && found.key().compare(name, Qt::CaseInsensitive) == 0)
        return CustomFunctionSyntaxItem(*found);
    // The name is neither a built-in entry nor a defined user function.
    return std::nullopt;
}
