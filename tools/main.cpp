#include "vrbankcommands.h"

#include <iostream>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return vrbank::Run(vrbank::Args(argv + 1, argv + argc), std::cout, std::cerr);
}
