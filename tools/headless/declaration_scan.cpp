#include "declaration_scan.h"

#include <cctype>
#include <cstddef>

namespace zv::headless {

namespace {

// ---- Tokens ---------------------------------------------------------------------------------------
// Identifiers, numbers, "::", single punctuation characters, and string and character literals
// (kept as one opaque token each). Comments and preprocessor lines never become tokens.

enum class TokenKind { word, number, punct, literal };

struct Token {
    TokenKind kind;
    std::string text;
};

bool word_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Skips a quoted literal starting at text[i] (the opening quote); returns the index after it.
std::size_t skip_quoted(std::string_view text, std::size_t i) {
    const char quote = text[i++];
    while (i < text.size() && text[i] != quote && text[i] != '\n') {
        if (text[i] == '\\') ++i;
        ++i;
    }
    return i < text.size() ? i + 1 : i;
}

// A raw string R"delim( ... )delim" starting at the quote; returns the index after it.
std::size_t skip_raw_string(std::string_view text, std::size_t quote) {
    const std::size_t open = text.find('(', quote + 1);
    if (open == std::string_view::npos) return text.size();
    const std::string closing = ")" + std::string(text.substr(quote + 1, open - quote - 1)) + "\"";
    const std::size_t end = text.find(closing, open + 1);
    return end == std::string_view::npos ? text.size() : end + closing.size();
}

std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    bool line_start = true;  // only blanks since the last line break
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            line_start = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 2;
            continue;
        }
        if (c == '#' && line_start) {
            // A preprocessor line, with its continuations: a macro body declares nothing here.
            while (i < text.size() && text[i] != '\n') {
                if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
                ++i;
            }
            continue;
        }
        line_start = false;
        if (word_start(c)) {
            std::size_t end = i;
            while (end < text.size() && word_char(text[end])) ++end;
            // Prefixed literals: u"..", u8"..", L'..', R"(..)", u8R"(..)".
            if (end < text.size() && (text[end] == '"' || text[end] == '\'')) {
                const std::string_view prefix = text.substr(i, end - i);
                const bool raw = !prefix.empty() && prefix.back() == 'R';
                if (prefix == "u" || prefix == "U" || prefix == "L" || prefix == "u8" || raw) {
                    i = raw && text[end] == '"' ? skip_raw_string(text, end) : skip_quoted(text, end);
                    tokens.push_back({TokenKind::literal, "\"\""});
                    continue;
                }
            }
            tokens.push_back({TokenKind::word, std::string(text.substr(i, end - i))});
            i = end;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            std::size_t end = i;
            while (end < text.size() && (word_char(text[end]) || text[end] == '.' || text[end] == '\'')) ++end;
            tokens.push_back({TokenKind::number, std::string(text.substr(i, end - i))});
            i = end;
            continue;
        }
        if (c == '"' || c == '\'') {
            i = skip_quoted(text, i);
            tokens.push_back({TokenKind::literal, "\"\""});
            continue;
        }
        if (c == ':' && i + 1 < text.size() && text[i + 1] == ':') {
            tokens.push_back({TokenKind::punct, "::"});
            i += 2;
            continue;
        }
        tokens.push_back({TokenKind::punct, std::string(1, c)});
        ++i;
    }
    return tokens;
}

// ---- Types ----------------------------------------------------------------------------------------

struct TypeSpelling {
    const char* spelling;
    VarType type;
    bool game_namespace_only;  // a name the game's own namespace gives meaning to
};

constexpr TypeSpelling kTypes[] = {
    {"int", VarType::i32, false},
    {"int32_t", VarType::i32, false},
    {"std::int32_t", VarType::i32, false},
    {"int8_t", VarType::i8, false},
    {"std::int8_t", VarType::i8, false},
    {"uint8_t", VarType::u8, false},
    {"std::uint8_t", VarType::u8, false},
    {"int16_t", VarType::i16, false},
    {"std::int16_t", VarType::i16, false},
    {"float", VarType::f32, false},
    {"double", VarType::f64, false},
    {"bool", VarType::boolean, false},
    {"String", VarType::text16, true},
    {"zv::String", VarType::text16, false},
    {"std::u16string", VarType::text16, false},
    {"std::string", VarType::text8, false},
};

bool in_game_namespace(const std::string& scope) { return scope == "zv" || scope.rfind("zv::", 0) == 0; }

const TypeSpelling* find_type(const std::string& spelling, const std::string& scope) {
    for (const TypeSpelling& t : kTypes) {
        if (spelling != t.spelling) continue;
        if (t.game_namespace_only && !in_game_namespace(scope)) return nullptr;
        return &t;
    }
    return nullptr;
}

// Words that make a declaration something other than a plain mutable variable of the type, or
// that cannot be a variable's name.
bool is_keyword(const std::string& word) {
    static const char* const keywords[] = {
        "const",    "constexpr", "constinit", "volatile", "static",   "thread_local", "mutable",
        "inline",   "register",  "auto",      "operator", "template", "typename",     "class",
        "struct",   "enum",      "union",     "unsigned", "signed",   "long",         "short",
        "int",      "char",      "float",     "double",   "bool",     "void",         "decltype",
        "alignas",  "__attribute__", "noexcept", "sizeof", "new",     "delete",       "this",
        "true",     "false",     "nullptr",   "using",    "namespace", "extern",      "friend",
        "virtual",  "explicit",  "typedef",   "asm",      "default",  "return",
    };
    for (const char* k : keywords)
        if (word == k) return true;
    return false;
}

// Reads one declaration's tokens (after `extern`, up to the `;`) into variables.
void read_declaration(const std::vector<Token>& decl, const std::string& scope, std::vector<VariableDeclaration>& out) {
    // The type: a qualified name at the very front. Anything before it (a qualifier, an
    // attribute) or any other type makes the whole declaration one we leave alone.
    std::size_t i = 0;
    std::string spelling;
    while (i < decl.size() && decl[i].kind == TokenKind::word) {
        spelling += decl[i].text;
        ++i;
        if (i + 1 < decl.size() && decl[i].text == "::" && decl[i + 1].kind == TokenKind::word) {
            spelling += "::";
            ++i;
            continue;
        }
        break;
    }
    const TypeSpelling* type = find_type(spelling, scope);
    if (type == nullptr) return;

    // The declarators, split at the commas outside brackets.
    std::vector<std::vector<const Token*>> declarators(1);
    int depth = 0;
    for (; i < decl.size(); ++i) {
        const std::string& t = decl[i].text;
        if (decl[i].kind == TokenKind::punct) {
            if (t == "(" || t == "[" || t == "{" || t == "<") ++depth;
            if (t == ")" || t == "]" || t == "}" || t == ">") --depth;
            if (t == "," && depth == 0) {
                declarators.emplace_back();
                continue;
            }
        }
        declarators.back().push_back(&decl[i]);
    }
    // A qualifier after the type (`int const a, b`) applies to every name.
    if (!declarators.front().empty() && declarators.front().front()->kind == TokenKind::word &&
        is_keyword(declarators.front().front()->text))
        return;

    for (const auto& d : declarators) {
        // Only a bare name: a '*', '&', '[', '(' or '=' makes it a pointer, reference, array,
        // function or definition.
        if (d.size() != 1 || d.front()->kind != TokenKind::word || is_keyword(d.front()->text)) continue;
        out.push_back({scope, d.front()->text, type->type});
    }
}

enum class ScopeKind { named_namespace, skipped };

struct Scope {
    ScopeKind kind;
    std::string name;  // a named namespace's own name (possibly "a::b")
};

}  // namespace

std::vector<VariableDeclaration> scan_declarations(std::string_view header_text) {
    const std::vector<Token> tokens = tokenize(header_text);
    std::vector<VariableDeclaration> found;
    std::vector<Scope> scopes;

    const auto namespace_scope = [&]() {
        for (const Scope& s : scopes)
            if (s.kind != ScopeKind::named_namespace) return false;
        return true;
    };
    const auto scope_name = [&]() {
        std::string name;
        for (const Scope& s : scopes) {
            if (!name.empty()) name += "::";
            name += s.name;
        }
        return name;
    };
    const auto is = [&](std::size_t i, const char* text) { return i < tokens.size() && tokens[i].text == text; };

    std::size_t i = 0;
    while (i < tokens.size()) {
        const Token& t = tokens[i];
        if (t.kind == TokenKind::punct && t.text == "{") {
            scopes.push_back({ScopeKind::skipped, {}});
            ++i;
            continue;
        }
        if (t.kind == TokenKind::punct && t.text == "}") {
            if (!scopes.empty()) scopes.pop_back();
            ++i;
            continue;
        }
        if (t.kind == TokenKind::word && t.text == "namespace") {
            std::size_t j = i + 1;
            std::string name;
            while (j < tokens.size() && (tokens[j].kind == TokenKind::word || tokens[j].text == "::")) {
                if (tokens[j].text != "inline") name += tokens[j].text;
                ++j;
            }
            if (is(j, "{")) {
                scopes.push_back({name.empty() ? ScopeKind::skipped : ScopeKind::named_namespace, name});
                i = j + 1;
            } else {
                i = j;  // a namespace alias or something else: its tokens are read as usual
            }
            continue;
        }
        if (t.kind == TokenKind::word && t.text == "extern") {
            if (i + 1 < tokens.size() && tokens[i + 1].kind == TokenKind::literal) {
                // extern "C": a block of it is passed over whole; a single declaration is read
                // by the ordinary rules below and never starts with a known type.
                if (is(i + 2, "{")) {
                    scopes.push_back({ScopeKind::skipped, {}});
                    i += 3;
                } else {
                    i += 2;
                }
                continue;
            }
            // Up to the ';' at bracket depth 0; a '{' first means a definition or a block.
            std::size_t j = i + 1;
            int depth = 0;
            std::vector<Token> decl;
            bool complete = false;
            while (j < tokens.size()) {
                const std::string& x = tokens[j].text;
                if (tokens[j].kind == TokenKind::punct) {
                    if (depth == 0 && (x == "{" || x == "}")) break;
                    if (depth == 0 && x == ";") {
                        complete = true;
                        break;
                    }
                    if (x == "(" || x == "[") ++depth;
                    if (x == ")" || x == "]") --depth;
                }
                decl.push_back(tokens[j]);
                ++j;
            }
            if (complete && namespace_scope()) read_declaration(decl, scope_name(), found);
            i = complete ? j + 1 : j;
            continue;
        }
        ++i;
    }
    return found;
}

const char* cpp_type_name(VarType type) {
    switch (type) {
        case VarType::i32: return "int";
        case VarType::i8: return "std::int8_t";
        case VarType::u8: return "std::uint8_t";
        case VarType::i16: return "std::int16_t";
        case VarType::f32: return "float";
        case VarType::f64: return "double";
        case VarType::boolean: return "bool";
        case VarType::text16: return "std::u16string";
        case VarType::text8: return "std::string";
    }
    return "int";
}

const char* var_type_word(VarType type) {
    switch (type) {
        case VarType::i32:
        case VarType::i8:
        case VarType::u8:
        case VarType::i16: return "int";
        case VarType::f32: return "float";
        case VarType::f64: return "double";
        case VarType::boolean: return "bool";
        case VarType::text16:
        case VarType::text8: return "text";
    }
    return "int";
}

const char* var_type_enumerator(VarType type) {
    switch (type) {
        case VarType::i32: return "i32";
        case VarType::i8: return "i8";
        case VarType::u8: return "u8";
        case VarType::i16: return "i16";
        case VarType::f32: return "f32";
        case VarType::f64: return "f64";
        case VarType::boolean: return "boolean";
        case VarType::text16: return "text16";
        case VarType::text8: return "text8";
    }
    return "i32";
}

}  // namespace zv::headless
