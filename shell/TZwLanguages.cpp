/*
 * Looks up interface captions for one chosen language, falling back to English and then to the
 * literal "Section.Key". The constructor loads the chosen language's Text.lng into LangFile and,
 * unless the choice is English, English's Text.lng into EnglishFile; GetText reads them in that
 * order. TexturePath and Manual prefer files in the chosen language's folder, but only when
 * Language is set, and the constructor sets it only if the chosen Text.lng existed. Free swaps
 * both files for default-constructed ones.
 */
#include "shell/TZwLanguages.h"

#include "platform/format/LineReader.h"
#include "util/TextCheck.h"
#include "util/ZwLog.h"
#include "util/Paths.h"

namespace zw {

namespace {
// An empty or binary file gives every caption as "Section.Key": say why once.
void ReportDamage(const std::string& path) {
    // An intact file yields an empty problem and logs nothing; otherwise the problem text follows
    // the quoted path on a single log line.
    std::string problem = TextProblem(ReadFileText(path), false);
    if (!problem.empty()) EngineLog().Add("{@5}> Language file \"" + path + "\" " + problem);
}
} // namespace

std::string TZwLanguages::LanguageDir(const std::string& name) {
    // For example LanguageDir("English") is the folder "English" inside "Languages" under
    // AppDir().
    return JoinPath(JoinPath(AppDir(), "Languages"), name);
}

TZwLanguages::TZwLanguages(const std::string& name) {
    auto& log = EngineLog();
    // "{*30}" pads with "0" to 3 characters: the label stays as it is.
    log.AddParts(
        {"{@3}>>> Entering{@16}TZwLanguages.Create({/}", "{@15}Language{*30}: " + name, "{/}{@10})"});
    log.Add("{@5}> Opening language file(s)");
    try {
        std::string own = JoinPath(LanguageDir(name), "Text.lng");
        // The empty-name test keeps the bare Languages folder from being probed; when the file is
        // missing, Language stays empty and TexturePath and Manual use the shared or English
        // files.
        if (!name.empty() && FileExists(own)) {
            LangFile = zw::IniFile(own);
            Language = name;
            ReportDamage(own);
        }
        std::string english = JoinPath(LanguageDir("English"), "Text.lng");
        // Choosing English already loads its file as LangFile, so EnglishFile stays default and a
        // miss falls straight to "Section.Key".
        if (name != "English" && FileExists(english)) {
            EnglishFile = zw::IniFile(english);
            ReportDamage(english);
        }
        log.Add("{@7}[  OK  ]");
    } catch (const std::exception& e) {
        // One try covers both loads: if opening the chosen file throws, the English file is never
        // loaded.
        log.Add("{@7}[ FAIL ]");
        log.AddException(e);
    }
    log.Add("{@3}>>> Exiting{@16}TZwLanguages.Create");
}

std::string TZwLanguages::GetText(const std::string& section, const std::string& key) const {
    // A key whose value is an empty string counts as missing. GetText("Summary", "Close") with
    // only the English file holding it returns the English text; with neither, "Summary.Close".
    std::string s = LangFile.ReadString(section, key, "");
    if (s.empty()) s = EnglishFile.ReadString(section, key, "");
    if (s.empty()) s = section + "." + key;
    return s;
}

std::string TZwLanguages::TexturePath(const std::string& name) const {
    std::string own = JoinPath(JoinPath(LanguageDir(Language), "Textures"), name);
    if (!Language.empty() && FileExists(own)) return ResolvePath(own);
    return ResolvePath(JoinPath(JoinPath(AppDir(), "Textures"), name));
}

std::vector<std::string> TZwLanguages::Manual() const {
    std::string own = JoinPath(LanguageDir(Language), "Manual.txt");
    std::string english = JoinPath(LanguageDir("English"), "Manual.txt");
    try {
        // If the chosen manual exists but reading it throws, the English manual is not tried and
        // the single line "Manual not found" comes back.
        if (!Language.empty() && FileExists(own)) return LineReader::FromFile(own).Lines();
        if (FileExists(english)) return LineReader::FromFile(english).Lines();
    } catch (const std::exception& e) {
        EngineLog().AddException(e, "TZwLanguages.Manual");
    }
    return {"Manual not found"};
}

void TZwLanguages::Free() {
    auto& log = EngineLog();
    log.Add("{@3}>>> Entering{@16}TZwLanguages.Free");
    try {
        LangFile = zw::IniFile();
        EnglishFile = zw::IniFile();
    } catch (const std::exception& e) {
        log.AddException(e);
    }
    log.Add("{@3}>>> Exiting{@16}TZwLanguages.Free");
}

} // namespace zw
