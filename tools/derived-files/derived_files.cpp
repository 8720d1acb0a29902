// Prints a file the build derives from the tables of the module: `derived_files NAME` writes the
// text of NAME to standard output. The build compares each with its checked-in copy.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "derived_outputs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: derived_files NAME\n";
        return 2;
    }
    const std::string_view name = argv[1];
    for (const telvo::derived::Output& output : telvo::derived::outputs) {
        if (output.name == name) {
            const std::string text = output.make();
            std::fwrite(text.data(), 1, text.size(), stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    std::cerr << "derived_files: no output named " << name << '\n';
    return 2;
}
