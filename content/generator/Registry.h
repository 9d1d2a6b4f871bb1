#pragma once
// Every generator registers itself by name; the program runs them all in name
// order, so adding one never touches a shared list.
#include <functional>
#include <string>
#include <vector>

namespace content {

class Output;

using GeneratorFn = std::function<void(Output&)>;

struct Generator {
    std::string name;
    GeneratorFn run;
};

std::vector<Generator>& generators();

struct RegisterGenerator {
    RegisterGenerator(const char* name, GeneratorFn fn) { generators().push_back({name, std::move(fn)}); }
};

}  // namespace content

#define CONTENT_GENERATOR_CAT2(a, b) a##b
#define CONTENT_GENERATOR_CAT(a, b) CONTENT_GENERATOR_CAT2(a, b)
/// CONTENT_GENERATOR("bubbles") { ... uses `out` ... }
#define CONTENT_GENERATOR(name)                                                                   \
    static void CONTENT_GENERATOR_CAT(generate_, __LINE__)(content::Output & out);                \
    static content::RegisterGenerator CONTENT_GENERATOR_CAT(registrar_, __LINE__)(                \
        name, CONTENT_GENERATOR_CAT(generate_, __LINE__));                                        \
    static void CONTENT_GENERATOR_CAT(generate_, __LINE__)(content::Output & out)
