#pragma once

#include <QStringView>

// Whether the name, in any case, is one of the core functions of one argument
// (SIN, SQRT, ROUND, ...), the functions a user writes before a bare number.
bool IsCoreFunctionOfOneArgument(QStringView name);
