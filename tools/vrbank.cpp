#include "vrbankcommands.h"

#include "codifica.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <new>
#include <ostream>

namespace vrbank {
namespace {

struct Comando {
    const char* nome;
    int (*run)(const Args&, std::ostream&, std::ostream&);
    const char* uso;
};

constexpr Comando kComandi[] = {
    {"convert", Convert, "convert PLAIN BANK     scramble a plain bank into a bank file"},
    {"dump", Dump, "dump BANK              the bank as JSON (UTF-8) on standard output"},
    {"check", Check, "check BANK             report what a bank author must fix"},
    {"generate", Generate,
     "generate --questions N [--topics T] [--answers R] [--seed S] OUT\n"
     "                         write a synthetic bank file"},
    {"stats", Stats, "stats REC              every statistics record as a JSON line"},
    {"import", Import,
     "import [--format F] [--topic NAME] [--replace] [--pad] IN OUT\n"
     "                         a quiz file (Aiken, GIFT, Moodle XML, CSV) into a bank file"},
    {"export", Export,
     "export --format aiken|gift|moodle|csv BANK OUT\n"
     "                         a bank in one of those formats"},
    {"draw", Draw,
     "draw BANK [--stats REC] [--order 0-5] [--topic K] [--count N] [--from ID] [--keep-order]\n"
     "          [--seed S]     draw a test as the trainer does, one JSON line per question"},
};

void Usage(std::ostream& out) {
    out << "Usage: vrbank COMMAND ARGS...\n\nCommands:\n";
    for (const auto& c : kComandi)
        out << "  " << c.uso << "\n";
    out << "\nEvery command takes --help. Exit status: 0 done, 1 problems found (check, stats), "
           "2 error.\n";
}

} // namespace

int Fail(std::ostream& err, const std::string& sComando, const std::string& sMessaggio) {
    err << "vrbank " << sComando << ": " << sMessaggio << "\n";
    return 2;
}

bool WantsHelp(const Args& args) {
    for (const auto& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

bool IsReadableFile(const std::string& sPath) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(sPath, ec)) return false;
    std::ifstream in(sPath, std::ios::binary);
    return static_cast<bool>(in);
}

bool LooksLikeUtf8(std::string_view sRiga) {
    const bool oltreAscii = std::any_of(
        sRiga.begin(), sRiga.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return oltreAscii && Formati::PrefissoUtf8Valido(sRiga) == sRiga.size();
}

std::string_view ByteOrderMark(std::string_view sTesto) {
    for (const std::string_view bom : {std::string_view("\xEF\xBB\xBF"),
                                       std::string_view("\xFF\xFE"), std::string_view("\xFE\xFF")})
        if (sTesto.substr(0, bom.size()) == bom) return bom;
    return {};
}

std::string ReadFailure(BankReader::eEsito esito, const std::string& sPath) {
    return esito == BankReader::eEsito::MemoriaEsaurita ? "out of memory reading " + sPath
                                                        : "cannot read " + sPath;
}

std::string JsonString(const std::string& sUtf8) {
    std::string out = "\"";
    for (const char c : sUtf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
                out += buf;
            } else {
                out.push_back(c);
            }
        }
    }
    out += '"';
    return out;
}

int Run(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        Usage(err);
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        Usage(out);
        return 0;
    }
    // Whatever a command meets (memory running out included) ends it with one line and
    // status 2; the files it was writing are removed as the exception unwinds.
    try {
        for (const auto& c : kComandi)
            if (args[0] == c.nome) return c.run(Args(args.begin() + 1, args.end()), out, err);
    } catch (const std::bad_alloc&) {
        return Fail(err, args[0], "out of memory");
    } catch (const std::exception& e) {
        return Fail(err, args[0], e.what());
    } catch (...) {
        return Fail(err, args[0], "unexpected failure");
    }
    return Fail(err, args[0], "unknown command (see vrbank --help)");
}

} // namespace vrbank
