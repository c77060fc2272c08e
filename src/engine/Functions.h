#pragma once

#include <QString>
#include <QStringView>

// Whether the name, in any case, is one of the core functions of one argument
// (SIN, SQRT, ROUND, ...), the functions a user writes before a bare number.
bool IsCoreFunctionOfOneArgument(QStringView name);

// One of the core functions of one argument, its name in upper case; false
// outside its domain.
bool ApplyUnaryFunction(const QString& name, double x, double& result);
