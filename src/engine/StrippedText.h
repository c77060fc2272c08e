#pragma once

#include <QString>

#include <functional>

// Ignore Text's retry of a failed line with its labels and notes left out.

// What a name stands for where the label reading meets it.
enum class NameRole {
    Word,              // nothing the parser reads: labels are made of these
    Value,             // a constant or a variable
    CoreFunction,      // a core function of one argument, written before a bare number (cos 0)
    FunctionOfSeveral, // a built-in function of several arguments, a call only with "("
    Function,          // any other built-in function
    UserFunction,      // a function the user defined: a call wherever it is named
};

// Answers for a name in any case; the pipeline asks the catalogue, the
// user's functions and the variables.
using NameRoles = std::function<NameRole(const QString& name)>;

struct FailedLine
{
    QString text; // as it was evaluated last
    // The same before the word operators rewrote it, when that is known;
    // its heading is read as typed.
    QString beforeWordOperators;
    bool writtenInWords = false; // the word operators rewrote it
    // Where the values' units are read: the line before its unit
    // conversions were written out; empty for the text itself.
    QString unitsText;
};

// The failed line without its labels and notes, in stripped; false when
// something that would be left out carries meaning. Linear in the line's
// length: it runs on every key of a long line that fails.
bool StripLabels(const FailedLine& line, const NameRoles& roles, QString& stripped);

// The characters of arithmetic in the text, in order, trimmed: digits,
// signs, brackets, blanks and the E of an exponent.
QString KeepMathCharacters(const QString& text);
