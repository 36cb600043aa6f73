#include "vrbankcommands.h"

#include <cstdio>
#include <iostream>

int main(int argc, char** argv) {
    try {
        std::ios::sync_with_stdio(false);
        return vrbank::Run(vrbank::Args(argv + 1, argv + argc), std::cout, std::cerr);
    } catch (...) {
        // Even the arguments could not be copied: no stream is trusted any more.
        std::fputs("vrbank: out of memory or unexpected failure\n", stderr);
        return 2;
    }
}
