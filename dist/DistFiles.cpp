// Writes the files a desktop installation needs that the game draws or
// translates itself, at build time:
//
//   bluff-table-dist icon SIZE OUT.png
//   bluff-table-dist translate LANGUAGE_TABLE TEMPLATE OUT   (.desktop or XML)
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "assets/generate/Generators.h"
#include "dist/TranslatedTemplate.h"
#include "platform/headless/OffscreenRenderer.h"

namespace {

// Binary mode keeps the bytes as they are, line ends included. False means the file could not be
// opened; an empty file gives true and empty text.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}

// Returns 1 so that a caller can report and pass on the exit status in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "bluff-table-dist: %s\n", message.c_str());
  return 1;
}

int WriteIcon(const std::string& sizeText, const std::string& out) {
  // Text with no leading number gives 0, which the range check below refuses.
  int size = std::atoi(sizeText.c_str());
  if (size < 16 || size > 1024) return Fail("icon sizes run from 16 to 1024, not \"" + sizeText + "\"");
  engine::TexturePtr texture = art::DrawIcon(size).ToTexture("icon");
  // The texture's rows run bottom-up; a PNG's run top-down.
  engine::Snapshot image{size, size, {}};
  for (int y = size - 1; y >= 0; --y)
    for (int x = 0; x < size; ++x) image.pixels.push_back(texture->GetPixel(x, y));
  return image.SavePng(out) ? 0 : Fail("cannot write " + out);
}

int Translate(const std::string& tablePath, const std::string& templatePath, const std::string& out) {
  std::string tableText, templateText;
  if (!ReadFile(tablePath, tableText)) return Fail("cannot read " + tablePath);
  if (!ReadFile(templatePath, templateText)) return Fail("cannot read " + templatePath);
  YyTable::Table table;
  YyTable::Parse(tableText, table);
  // The output's name picks the kind: an ending other than .desktop means XML. The length is
  // tested first because size() - 8 would wrap round for a shorter name.
  bool desktop = out.size() >= 8 && out.compare(out.size() - 8, 8, ".desktop") == 0;
  std::string error;
  std::string text = ExpandTranslations(templateText, table, desktop ? TemplateKind::DesktopEntry : TemplateKind::Xml, error);
  // Checked before the output is opened, so a failed translation leaves an existing file
  // untouched.
  if (!error.empty()) return Fail(templatePath + ": " + error);
  std::ofstream file(out, std::ios::binary);
  file << text;
  // An output that could not be opened is caught here too, since its stream is already in a failed
  // state.
  return file.good() ? 0 : Fail("cannot write " + out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  // argc counts the program's name, so two arguments make 4 and three make 5; a wrong count falls
  // through to the usage message.
  if (command == "icon" && argc == 4) return WriteIcon(argv[2], argv[3]);
  if (command == "translate" && argc == 5) return Translate(argv[2], argv[3], argv[4]);
  return Fail("usage: bluff-table-dist icon SIZE OUT.png | translate LANGUAGE_TABLE TEMPLATE OUT");
}
