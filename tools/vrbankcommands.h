#pragma once

#include "bankreader.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// The commands of vrbank, callable from tests. Each returns the exit status:
// 0 done (check: clean), 1 problems found (check, stats), 2 bad arguments, an unreadable
// file or any other failure (Run turns every exception into that, with one line).
namespace vrbank {

using Args = std::vector<std::string>;

int Run(const Args& args, std::ostream& out, std::ostream& err);

int Convert(const Args& args, std::ostream& out, std::ostream& err);
int Dump(const Args& args, std::ostream& out, std::ostream& err);
int Check(const Args& args, std::ostream& out, std::ostream& err);
int Generate(const Args& args, std::ostream& out, std::ostream& err);
int Stats(const Args& args, std::ostream& out, std::ostream& err);
int Draw(const Args& args, std::ostream& out, std::ostream& err);
int Import(const Args& args, std::ostream& out, std::ostream& err);
int Export(const Args& args, std::ostream& out, std::ostream& err);

// Shared by the commands: one clear line on standard error, status 2.
int Fail(std::ostream& err, const std::string& sComando, const std::string& sMessaggio);
bool WantsHelp(const Args& args);
bool IsReadableFile(const std::string& sPath);
// True when a line holds at least one multi-byte UTF-8 character and is valid UTF-8 as a
// whole: text saved as UTF-8 where Windows-1252 was meant ("è" as "Ã¨"). Windows-1252 text
// in Italian practically never forms such sequences.
bool LooksLikeUtf8(std::string_view sRiga);
// The byte-order mark a text starts with (UTF-8, UTF-16), or empty.
std::string_view ByteOrderMark(std::string_view sTesto);
// "cannot read FILE" or "out of memory reading FILE", for a read that did not succeed.
std::string ReadFailure(BankReader::eEsito esito, const std::string& sPath);
// JSON string literal of a UTF-8 text.
std::string JsonString(const std::string& sUtf8);

} // namespace vrbank
