// import and dump: the commands that read style records.
#include <atomic>
#include <cstdio>
#include <exception>
#include <new>
#include <thread>

#include "commands.h"
#include "errors.h"
#include "file_io.h"
#include "filter_module.h"
#include "import_text.h"
#include "json_schema.h"
#include "progress.h"
#include "record_table.h"
#include "record_view.h"

namespace telvo::tool {
namespace {

struct ImportOutcome {
    bool ok = false;
    bool outOfMemory = false;
    std::string text;
    Json json;
    std::string warning;
    std::string error;

    const char* errorText() const { return outOfMemory ? outOfMemoryText : error.c_str(); }
};

// Runs on a converter's thread, where nothing may escape: memory that runs out, even while the
// failure is put into words, gives an outcome that says so.
ImportOutcome importOne(const std::string& path, const std::string& output,
                        const ImportOptions& options) noexcept {
    ImportOutcome outcome;
    try {
        try {
            const std::vector<std::byte> block =
                importFile(path, options.encoding, outcome.warning);
            if (!output.empty()) {
                writeOutput(output, block);
            }
            const DecodedResult result = decodeResultBlock(block);
            // Standard output that takes the result block shows no table or document of it.
            if (output != standardStream) {
                if (options.json) {
                    outcome.json = recordsInput(result, path);
                } else {
                    outcome.text = recordsTable(result, displayName(path), options.all);
                }
            }
            outcome.ok = true;
        } catch (const ToolError& error) {
            outcome.error = error.what();
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& error) {
            outcome.error = std::string("unexpected failure: ") + error.what();
        }
    } catch (const std::bad_alloc&) {
        outcome.ok = false;
        outcome.outOfMemory = true;
        outcome.text = std::string();
        outcome.json = Json();
    }
    return outcome;
}

// Runs work(i), which throws nothing, for every i below count on up to `jobs` threads, this one
// among them. Threads the system cannot start (short of memory for their stacks) leave the
// work to those that run.
template <typename Work>
void forEachParallel(std::size_t count, unsigned jobs, Work work) {
    const std::size_t threads = std::min<std::size_t>(jobs, count);
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            work(i);
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(threads - std::min<std::size_t>(threads, 1));
    try {
        while (pool.size() + 1 < threads) {
            pool.emplace_back(worker);
        }
    } catch (const std::exception&) {
    }
    worker();
    for (std::thread& thread : pool) {
        thread.join();
    }
}

}  // namespace

void report(const std::string& subject, const std::string& message) {
    // Messages go to standard error, which keeps them out of a document or block on standard
    // output.
    std::fprintf(stderr, "telvo-css: %s: %s\n", displayName(subject).c_str(), message.c_str());
}

int runImport(const ImportOptions& options) {
    const std::size_t count = options.inputs.size();
    std::vector<std::string> outputs(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!options.outputDir.empty()) {
            outputs[i] = options.outputDir + "/" + outputName(options.inputs[i], ".blk");
        } else if (count == 1) {
            outputs[i] = options.output;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t k = 0; k < i; ++k) {
            if (!outputs[i].empty() && outputs[i] == outputs[k]) {
                report("--out-dir", options.inputs[k] + " and " + options.inputs[i] +
                                        " would both write " + outputs[i]);
                return exitUsage;
            }
        }
    }
    std::vector<ImportOutcome> outcomes(count);
    Progress progress(count);
    forEachParallel(count, options.jobs, [&](std::size_t i) {
        outcomes[i] = importOne(options.inputs[i], outputs[i], options);
        progress.step();
    });
    progress.finish();

    int status = exitSuccess;
    Json inputs = Json::array();
    // The tables of hundreds of inputs make one text of a hundred megabytes or more: it is made
    // at its full size at once, since growing it step by step copies it again and again.
    std::string text;
    std::size_t textSize = 0;
    for (const ImportOutcome& outcome : outcomes) {
        textSize += outcome.text.size() + 1;
    }
    text.reserve(textSize);
    for (std::size_t i = 0; i < count; ++i) {
        ImportOutcome& outcome = outcomes[i];
        if (!outcome.warning.empty()) {
            report(options.inputs[i], "warning: " + outcome.warning);
        }
        if (!outcome.ok) {
            report(options.inputs[i], outcome.errorText());
            status = exitFailure;
            inputs.push_back(failedInput(options.inputs[i], outcome.errorText()));
            continue;
        }
        if (options.json) {
            inputs.push_back(std::move(outcome.json));
        } else {
            if (!text.empty()) {
                text += '\n';
            }
            text += outcome.text;
            outcome.text = std::string();
        }
    }
    // Standard output that took the result block takes nothing else.
    if (options.output == standardStream) {
        return status;
    }
    try {
        writeOutput(
            std::string(standardStream),
            options.json ? jsonText(toolDocument(schemaName, schemaVersion, inputs)) : text);
    } catch (const ToolError& error) {
        report("output", error.what());
        return exitFailure;
    }
    return status;
}

int runDump(const DumpOptions& options) {
    try {
        const DecodedResult result = decodeResultBlock(readInput(options.input));
        // One input, in the list every records document holds.
        Json inputs = Json::array();
        inputs.push_back(recordsInput(result, options.input));
        writeOutput(std::string(standardStream),
                    options.json ? jsonText(toolDocument(schemaName, schemaVersion, inputs))
                                 : recordsTable(result, displayName(options.input), options.all));
        return exitSuccess;
    } catch (const ToolError& error) {
        report(options.input, error.what());
    } catch (const std::bad_alloc&) {
        report(options.input, outOfMemoryText);
    }
    return exitFailure;
}

}  // namespace telvo::tool
