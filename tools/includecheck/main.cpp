// Reads the include lines of the source tree and reports every include that
// breaks the program's layering:
//  - a library includes only itself, libraries of a lower level, or a
//    library of its own level that it links (levels from the "# Level N:"
//    lines of src/CMakeLists.txt, links from each library's CMakeLists.txt);
//  - an include of our own headers names the library folder;
//  - inside a library, a part folder does not include the parts that the
//    library's CMakeLists.txt forbids it ("# Part boxes: not engine, document");
//  - a library that does not link Qt Widgets (directly or through another
//    library) includes no Qt Widgets header.
// Usage: includecheck SRC_DIR [QTWIDGETS_INCLUDE_DIR]
// Prints "file:line: message" for each offence; exit status 1 if any.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Library {
    int level = -1;
    std::set<std::string> links;  // our own libraries named in its links
    bool qtWidgets = false;       // links Qt6::Widgets itself
    std::map<std::string, std::set<std::string>> forbiddenParts;  // part -> parts it may not include
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '(' || c == ')') {
            if (!cur.empty())
                out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        out.push_back(cur);
    return out;
}

class Checker {
public:
    Checker(fs::path src, fs::path widgetsDir) : m_src(std::move(src)), m_widgets(std::move(widgetsDir)) {}

    bool readLevels() {
        const std::string text = readFile(m_src / "CMakeLists.txt");
        std::istringstream lines(text);
        std::string line;
        const std::regex levelLine(R"(^#\s*Level\s+(\d+)\s*:(.*)$)");
        std::smatch m;
        while (std::getline(lines, line)) {
            if (!std::regex_match(line, m, levelLine))
                continue;
            const int level = std::stoi(m[1]);
            for (const std::string& name : splitWords(m[2]))
                m_libs[name].level = level;
        }
        if (m_libs.empty()) {
            std::cout << (m_src / "CMakeLists.txt").string() << ":1: no \"# Level N: ...\" lines\n";
            return false;
        }
        for (auto& [name, lib] : m_libs)
            readLinks(name, lib);
        return true;
    }

    int run() {
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(m_src)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files)
            checkFile(f);
        return m_offences ? 1 : 0;
    }

private:
    void readLinks(const std::string& name, Library& lib) {
        const fs::path cm = m_src / name / "CMakeLists.txt";
        if (!fs::exists(cm))
            return;
        const std::string text = readFile(cm);
        std::istringstream lines(text);
        std::string line;
        const std::regex partLine(R"(^#\s*Part\s+(\w+)\s*:\s*not\s+(.*)$)");
        std::smatch pm;
        while (std::getline(lines, line))
            if (std::regex_match(line, pm, partLine))
                for (const std::string& w : splitWords(pm[2]))
                    lib.forbiddenParts[pm[1]].insert(w);
        const std::regex call(R"((orvpi_subsystem|target_link_libraries)\s*\(([^)]*)\))");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
            for (const std::string& w : splitWords((*it)[2])) {
                if (w == "Qt6::Widgets")
                    lib.qtWidgets = true;
                else if (w != name)
                    lib.links.insert(w);
            }
        }
    }

    bool usesWidgets(const std::string& name, int depth = 0) const {
        auto it = m_libs.find(name);
        if (it == m_libs.end() || depth > 32)
            return false;
        if (it->second.qtWidgets)
            return true;
        for (const std::string& l : it->second.links)
            if (usesWidgets(l, depth + 1))
                return true;
        return false;
    }

    // The library a path below src/ belongs to: the longest library name
    // that is a folder prefix of it ("declxml/pascal/x.h" before "declxml").
    std::string libraryOf(const std::string& rel) const {
        std::string best;
        for (const auto& [name, lib] : m_libs) {
            if (rel.size() > name.size() && rel.compare(0, name.size(), name) == 0 && rel[name.size()] == '/' &&
                name.size() > best.size())
                best = name;
        }
        return best;
    }

    static std::string partOf(const std::string& rel, const std::string& library) {
        const std::string rest = rel.substr(library.size() + 1);
        const auto slash = rest.find('/');
        return slash == std::string::npos ? std::string() : rest.substr(0, slash);
    }

    void report(const std::string& rel, int line, const std::string& msg) {
        std::cout << "src/" << rel << ":" << line << ": " << msg << "\n";
        ++m_offences;
    }

    void checkFile(const fs::path& file) {
        const std::string rel = fs::relative(file, m_src).generic_string();
        const std::string own = libraryOf(rel);
        if (own.empty())
            return;
        const Library& ownLib = m_libs.at(own);
        const bool widgets = usesWidgets(own);
        const std::string ownPart = partOf(rel, own);
        std::istringstream in(readFile(file));
        std::string line;
        int n = 0;
        const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
        const std::regex angled(R"(^\s*#\s*include\s*<([^>]+)>)");
        std::smatch m;
        while (std::getline(in, line)) {
            ++n;
            if (std::regex_search(line, m, quoted)) {
                checkQuoted(rel, n, own, ownLib, ownPart, file, m[1]);
            } else if (!widgets && std::regex_search(line, m, angled)) {
                if (isWidgetsHeader(m[1]))
                    report(rel, n, "<" + std::string(m[1]) + "> is a Qt Widgets header; library " + own +
                                       " does not link Qt Widgets");
            }
        }
    }

    void checkQuoted(const std::string& rel, int n, const std::string& own, const Library& ownLib,
                     const std::string& ownPart, const fs::path& file, const std::string& target) {
        const std::string lib = libraryOf(target);
        if (lib.empty()) {
            // A generated header or one of the folder's own: only our own
            // headers must be written from src/.
            if (fs::exists(file.parent_path() / target) && fs::exists(m_src / own))
                report(rel, n, "\"" + target + "\" does not name its library folder");
            return;
        }
        const Library& other = m_libs.at(lib);
        if (lib != own) {
            const bool lower = other.level < ownLib.level;
            const bool linkedPeer = other.level == ownLib.level && ownLib.links.count(lib);
            if (!lower && !linkedPeer)
                report(rel, n, "\"" + target + "\": " + own + " (level " + std::to_string(ownLib.level) +
                                   ") may not include " + lib + " (level " + std::to_string(other.level) + ")");
            return;
        }
        const std::string part = partOf(target, lib);
        auto rule = ownLib.forbiddenParts.find(ownPart);
        if (rule != ownLib.forbiddenParts.end() && rule->second.count(part))
            report(rel, n, "\"" + target + "\": " + own + "/" + ownPart + " may not include " + own + "/" + part);
    }

    bool isWidgetsHeader(const std::string& name) const {
        if (name.rfind("QtWidgets/", 0) == 0 || name == "QtWidgets")
            return true;
        return !m_widgets.empty() && name.find('/') == std::string::npos && fs::exists(m_widgets / name);
    }

    fs::path m_src;
    fs::path m_widgets;
    std::map<std::string, Library> m_libs;
    int m_offences = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: includecheck SRC_DIR [QTWIDGETS_INCLUDE_DIR]\n";
        return 2;
    }
    Checker c(argv[1], argc > 2 ? fs::path(argv[2]) : fs::path());
    if (!c.readLevels())
        return 1;
    return c.run();
}
