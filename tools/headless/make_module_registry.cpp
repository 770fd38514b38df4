// zv_make_registry OUT.cpp SRC_DIR: writes the registry of the game's module variables, made from
// the extern declarations of every header under SRC_DIR, as a C++ source for the headless runner.
//
// Each variable is declared again in the output as a weak reference, so the output never needs the
// game's headers and a declaration without a definition reads as absent instead of breaking the
// link. The file is rewritten only when its text changes, so an edit that adds no variable does
// not rebuild the runner.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "declaration_scan.h"

namespace fs = std::filesystem;
using zv::headless::VariableDeclaration;

namespace {

struct Found {
    VariableDeclaration decl;
    std::string header;  // relative to the source folder
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The name scripts use: the game's namespace is implied.
std::string script_name(const VariableDeclaration& d) {
    if (d.scope == "zv") return d.name;
    if (d.scope.rfind("zv::", 0) == 0) return d.scope.substr(4) + "::" + d.name;
    return d.scope.empty() ? d.name : d.scope + "::" + d.name;
}

std::string qualified_name(const VariableDeclaration& d) { return d.scope.empty() ? "::" + d.name : "::" + d.scope + "::" + d.name; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT.cpp SRC_DIR\n", argv[0]);
        return 2;
    }
    const fs::path out_path = argv[1];
    fs::path src = fs::absolute(argv[2]).lexically_normal();
    if (!src.has_filename()) src = src.parent_path();  // "src/" names the folder too

    std::vector<fs::path> headers;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(src, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".h") headers.push_back(it->path());
    }
    if (ec) {
        std::fprintf(stderr, "zv_make_registry: cannot read %s: %s\n", src.string().c_str(), ec.message().c_str());
        return 1;
    }
    std::sort(headers.begin(), headers.end());

    // One entry per script name. A name declared twice with one type is one variable; declared with
    // two types (or in two namespaces that end up with the same script name) it is left out.
    std::map<std::string, Found> by_name;
    std::set<std::string> conflicting;
    for (const fs::path& header : headers) {
        const std::string relative = header.lexically_relative(src.parent_path()).generic_string();
        for (const VariableDeclaration& d : zv::headless::scan_declarations(read_file(header))) {
            const std::string name = script_name(d);
            auto [it, inserted] = by_name.emplace(name, Found{d, relative});
            if (!inserted && (it->second.decl.type != d.type || it->second.decl.scope != d.scope)) conflicting.insert(name);
        }
    }
    for (const std::string& name : conflicting) by_name.erase(name);

    std::ostringstream text;
    text << "// Made at build time by zv_make_registry from the extern declarations under src/.\n"
            "// Not edited by hand: a new module variable appears here when its header declares it.\n"
            "#include <cstdint>\n#include <string>\n\n#include \"module_registry.h\"\n\n"
            "// Weak references: a variable declared but defined nowhere reads as absent.\n";
    std::map<std::string, std::vector<const Found*>> by_scope;
    for (const auto& [name, found] : by_name) by_scope[found.decl.scope].push_back(&found);
    for (const auto& [scope, list] : by_scope) {
        if (!scope.empty()) text << "namespace " << scope << " {\n";
        for (const Found* f : list)
            text << "extern " << zv::headless::cpp_type_name(f->decl.type) << ' ' << f->decl.name << " __attribute__((weak));\n";
        if (!scope.empty()) text << "}  // namespace " << scope << "\n";
    }
    text << "\nnamespace zv::headless {\n\nextern const ModuleVariable generated_module_variables[] = {\n";
    for (const auto& [name, found] : by_name) {
        text << "    {\"" << name << "\", VarType::" << zv::headless::var_type_enumerator(found.decl.type) << ", &"
             << qualified_name(found.decl) << ", \"" << found.header << "\"},\n";
    }
    text << "    {nullptr, VarType::i32, nullptr, nullptr},\n};\n\n}  // namespace zv::headless\n";

    const std::string made = text.str();
    if (fs::exists(out_path) && read_file(out_path) == made) return 0;
    if (out_path.has_parent_path()) fs::create_directories(out_path.parent_path());
    std::ofstream out(out_path, std::ios::binary | std::ios::trunc);
    out << made;
    if (!out) {
        std::fprintf(stderr, "zv_make_registry: cannot write %s\n", out_path.string().c_str());
        return 1;
    }
    return 0;
}
