#pragma once

#include "cp1252.h"

#include <QString>
#include <string>
#include <string_view>

// Bank, session and log texts are Windows-1252 bytes; the screen wants Unicode.
inline QString DaAnsi(std::string_view s) { return QString::fromStdString(Cp1252::ToUtf8(s)); }
inline std::string InAnsi(const QString& s) { return Cp1252::FromUtf8(s.toStdString()); }
