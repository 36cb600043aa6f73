#include "bankreader.h"
#include "modencoding.h"
#include "vrbankcommands.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace vrbank {

int Convert(const Args& args, std::ostream& out, std::ostream& err) {
    if (WantsHelp(args)) {
        out << "Usage: vrbank convert PLAIN BANK\n"
               "Scrambles the texts of a plain bank (QD, NO, LE, HI, IM and answer lines) and\n"
               "writes the bank file BANK, replacing it. Other lines are copied unchanged.\n";
        return 0;
    }
    if (args.size() != 2) return Fail(err, "convert", "expected PLAIN BANK (see --help)");
    const std::string& plain = args[0];
    const std::string& bank = args[1];
    if (!IsReadableFile(plain)) return Fail(err, "convert", "cannot read " + plain);

    // Written beside the target and renamed over it: an existing bank is replaced whole or not at
    // all.
    const std::string temp = bank + ".tmp";
    bool ok = false;
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) return Fail(err, "convert", "cannot write " + bank);
        ok = BankReader::ForEachLine(plain, [&](std::string_view riga, std::int64_t) {
            file << ModEncoding::ConvertPlainLine(riga) << "\r\n";
            return true;
        });
        file.flush();
        ok = ok && file.good();
    }
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, bank, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return Fail(err, "convert", "cannot write " + bank);
    }
    return 0;
}

} // namespace vrbank
