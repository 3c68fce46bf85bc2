// vnt_pack: builds the data pack Vantor.pak from the sources in pack/.
//   vnt_pack <pack source dir> <output .pak> [--contact-sheet <png>]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

#include "art.h"
#include "paint.h"
#include "zip_writer.h"
#include "contact_sheet.h"

#include "level_text.h"
#include "sound.h"

namespace {

// Turns a source folder into one archive held in memory first: the steps in main fill a map from
// archive path to bytes, and only when all of them have succeeded is the map zipped and written
// out. Helpers report failure by throwing, and main catches it, prints the message and returns 1,
// while wrong arguments return 2. Level texts are compiled on the way in; fonts, licences and the
// demo run are copied byte for byte. Since the map is keyed by path, a later step that uses an
// existing path replaces that entry.
std::vector<unsigned char> read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::string &path, const std::vector<unsigned char> &data)
{
    // Written beside the target and renamed, so that a failed build never leaves half a pack.
    std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream before the rename below, so buffered bytes are not
        // still waiting when the file takes its final name.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out)
            throw std::runtime_error("cannot write " + tmp);
        out.write(reinterpret_cast<const char *>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!out)
            throw std::runtime_error("cannot write " + tmp);
    }
    // The temporary file lies in the target's own folder, so the rename stays within one file
    // system.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        throw std::runtime_error("cannot rename " + tmp + " to " + path);
    }
}

// The level texts pack/levels/*.txt, sorted by name.
std::vector<std::string> level_sources(const std::string &dir)
{
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list, not an error.
    DIR *d = opendir(dir.c_str());
    if (!d)
        return names;
    while (dirent *e = readdir(d)) {
        std::string n = e->d_name;
        // The size test keeps the subtraction from wrapping below zero and also skips a file named
        // just ".txt".
        if (n.size() > 4 && n.compare(n.size() - 4, 4, ".txt") == 0)
            names.push_back(n);
    }
    closedir(d);
    // readdir promises no order; sorting keeps the error report the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

void add_levels(const std::string &pack_dir, PackFiles &pack)
{
    std::vector<std::string> names = level_sources(pack_dir + "/levels");
    std::string all_errors;
    for (const auto &n : names) {
        std::vector<unsigned char> bytes = read_file(pack_dir + "/levels/" + n);
        std::string text(bytes.begin(), bytes.end());
        std::vector<uint8_t> file;
        std::string errors;
        // A level that fails adds its errors and the loop goes on, so one build reports all the
        // broken levels before the throw below.
        if (!compile_level_text(text, "pack/levels/" + n, file, errors)) {
            all_errors += errors;
            if (!all_errors.empty() && all_errors.back() != '\n')
                all_errors += '\n';
            continue;
        }
        // Swaps the extension: "maze01.txt" has 10 characters, the first 6 are kept, and the entry
        // is "Levels/maze01.vnt".
        pack["Levels/" + n.substr(0, n.size() - 4) + ".vnt"] = std::vector<unsigned char>(file.begin(), file.end());
    }
    if (!all_errors.empty())
        throw std::runtime_error("levels do not compile:\n" + all_errors);
}

void add_fonts(const std::vector<FontFile> &fonts, PackFiles &pack)
{
    for (const auto &f : fonts) {
        pack[f.pack_name] = read_file(f.source);
        // Fonts of the same package share one licence entry, and the last one read stays.
        pack["Fonts/Licences/" + f.package + ".txt"] = read_file(f.licence);
    }
}

// The title's demo run, pack/demo/title.vrp, recorded from pack/demo/title.script (scripts/make-replays).
void add_demo(const std::string &pack_dir, PackFiles &pack)
{
    std::vector<unsigned char> bytes = read_file(pack_dir + "/demo/title.vrp");
    if (bytes.empty())
        throw std::runtime_error("no demo run in " + pack_dir + "/demo/title.vrp");
    pack["Demo/title.vrp"] = std::move(bytes);
}

} // namespace

int main(int argc, char **argv)
{
    std::string pack_dir, out_path, sheet_path;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--contact-sheet" && i + 1 < argc)
            sheet_path = argv[++i];
        else if (pack_dir.empty())
            pack_dir = a;
        else if (out_path.empty())
            out_path = a;
        else
            pack_dir.clear(), i = argc;
    }
    // A surplus argument ends here too: the loop clears pack_dir and sets i to argc to stop.
    if (pack_dir.empty() || out_path.empty()) {
        std::cerr << "usage: vnt_pack <pack source dir> <output .pak> [--contact-sheet <png>]\n";
        return 2;
    }
    try {
        std::vector<FontFile> fonts = load_font_list(pack_dir);
        init_fonts(fonts);
        PackFiles pack;
        // Mazes first: a broken one fails the build before the slow drawing and synthesis.
        add_levels(pack_dir, pack);
        add_demo(pack_dir, pack);
        make_tiles(pack);
        make_sprites(pack);
        make_items(pack);
        make_fonts(pack);
        make_screens(pack);
        make_menus(pack);
        add_fonts(fonts, pack);
        for (auto &[name, data] : make_sounds())
            pack[name] = std::move(data);
        // The pack is in place before the contact sheet is drawn, so a failing sheet gives status
        // 1 but leaves the new pack.
        write_file(out_path, build_zip(pack));
        if (!sheet_path.empty())
            write_contact_sheet(pack, sheet_path);
        std::cout << "vnt_pack: " << pack.size() << " files into " << out_path << "\n";
    } catch (const std::exception &e) {
        std::cerr << "vnt_pack: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
