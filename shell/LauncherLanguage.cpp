// Every caption of the launcher from the chosen language's texts.
#include "shell/TZwEngine.h"
#include "shell/TZwLauncherForm.h"
#include "util/ZwLog.h"

namespace zw {

namespace {
// Decides how a looked-up text is shaped before it is shown: Plain leaves it unchanged, Group adds
// one space on each side, and Colon adds a trailing colon.
enum class Style { Plain, Group, Colon };
// One row of kCaptions: the language section and key whose text is looked up, and the name of the
// Model control that receives that text as its caption.
struct Caption {
    const char *section, *key, *control;
    Style style;
};
// ApplyCaptions walks this table from top to bottom, so showing a new text in the launcher needs
// only a row here. One key may feed several controls: Launcher.Multiplayer sets both TabSheet6 and
// RGMultiplayer.
const Caption kCaptions[] = {
    {"Launcher", "Launcher", "TZwLauncherForm", Style::Plain},
    {"Launcher", "About", "tsAbout", Style::Plain},
    {"Launcher", "MapAndBus", "tsMapAndBus", Style::Plain},
    {"Launcher", "Settings", "tsSettings", Style::Plain},
    {"Launcher", "Manual", "tsManual", Style::Plain},
    {"Launcher", "DisplayBoards", "TabSheet5", Style::Plain},
    {"Launcher", "Multiplayer", "TabSheet6", Style::Plain},
    {"Launcher", "Multiplayer", "RGMultiplayer", Style::Plain},
    {"Launcher", "Start", "btnStart", Style::Plain},
    {"Launcher", "Exit", "btnExit", Style::Plain},
    {"Launcher-About", "CityBusSimulator", "lblSubTitle", Style::Plain},
    {"Launcher-About", "Info", "gbxInfo", Style::Group},
    {"Launcher-About", "GameVersion", "lblGameVersion", Style::Colon},
    {"Launcher-About", "ZwEVersion", "lblZwEVersion", Style::Colon},
    {"Launcher-About", "Website", "lblWebsite", Style::Colon},
    {"Launcher-About", "Authors", "lblAuthors", Style::Colon},
    {"Launcher-About", "Languages", "gbxLanguages", Style::Group},
    {"Launcher-About", "License", "gbxLicense", Style::Group},
    {"Launcher-MapAndBus", "Map", "gbxMap", Style::Group},
    {"Launcher-MapAndBus", "Route", "gbxRoute", Style::Group},
    {"Launcher-MapAndBus", "Bus", "gbxBus", Style::Group},
    {"Launcher-MapAndBus", "Textures", "gbxTextures", Style::Group},
    {"Launcher-Settings", "Game", "tsGame", Style::Plain},
    {"Launcher-Settings", "Graphics", "tsGraphics", Style::Plain},
    {"Launcher-Settings", "Sound", "tsSound", Style::Plain},
    {"Launcher-Settings-Game", "Navigation", "cbxNavigation", Style::Plain},
    {"Launcher-Settings-Game", "Night", "cbxNight", Style::Plain},
    {"Launcher-Settings-Game", "EscKeyExit", "cbxEscKeyExit", Style::Plain},
    {"Launcher-Settings-Game", "BlinkerAutoOff", "cbxBlinkerAutoOff", Style::Plain},
    {"Launcher-Settings-Game", "WheelAutoCenter", "cbxWheelAutoCenter", Style::Plain},
    {"Launcher-Settings-Game", "Joystick", "cbxJoystick", Style::Plain},
    {"Launcher-Settings-Game", "AutoTransmission", "cbxAutoTransmission", Style::Plain},
    {"Launcher-Settings-Game", "Traffic", "cbxTraffic", Style::Plain},
    {"Launcher-Settings-Game", "HUD", "cbxHUD", Style::Plain},
    {"Launcher-Settings-Game", "MouseControl", "cbxMouseControl", Style::Plain},
    {"Launcher-Settings-Game", "Season", "rgrSeason", Style::Group},
    {"Launcher-Settings-Game", "Vehicle", "gbxVehicle", Style::Group},
    {"Launcher-Settings-Game", "Fuel", "lblFuel", Style::Plain},
    {"Launcher-Settings-Game", "SteeringWheelSesitivity", "lblSteeringWheelSens", Style::Plain},
    {"Launcher-Settings-Game", "InertialForcePower", "lblInertialForcePower", Style::Plain},
    {"Launcher-Settings-Game", "AccPedalSensitivity", "lblAccPedalSens", Style::Plain},
    {"Launcher-Settings-Game", "Debug", "cbxDebug", Style::Plain},
    {"Launcher-Settings-Game", "LogSysConfig", "cbxLogSysConfig", Style::Plain},
    {"Launcher-Settings-Graphics", "Details", "gbxDetails", Style::Group},
    {"Launcher-Settings-Graphics", "Fog", "cbxFog", Style::Plain},
    {"Launcher-Settings-Graphics", "Mipmapping", "cbxMipmapping", Style::Plain},
    {"Launcher-Settings-Graphics", "Mirrors", "cbxMirrors", Style::Plain},
    {"Launcher-Settings-Graphics", "Lighting", "cbxLighting", Style::Plain},
    {"Launcher-Settings-Graphics", "Transparency", "cbxTransparency", Style::Plain},
    {"Launcher-Settings-Graphics", "Skybox", "cbxSkybox", Style::Plain},
    {"Launcher-Settings-Graphics", "3DDashboard", "cbx3DDashboard", Style::Plain},
    {"Launcher-Settings-Graphics", "Passengers", "cbxPassengers", Style::Plain},
    {"Launcher-Settings-Graphics", "Screen", "gbxScreen", Style::Group},
    {"Launcher-Settings-Graphics", "Resolution", "lblResolution", Style::Colon},
    {"Launcher-Settings-Graphics", "ScreenDepth", "lblScreenDepth", Style::Colon},
    {"Launcher-Settings-Graphics", "BufferDepthPrecision", "lblBufferDepthPrecision", Style::Colon},
    {"Launcher-Settings-Graphics", "AntiAliasing", "lblAntiAliasing", Style::Plain},
    {"Launcher-Settings-Graphics", "VSync", "cbxVSync", Style::Plain},
    {"Launcher-Settings-Graphics", "GrassQuality", "gbxGrassQuality", Style::Group},
    {"Launcher-Settings-Graphics", "DistanceOfView", "gbxDistanceOfView", Style::Group},
    {"Launcher-Settings-Graphics", "Low", "lblLow", Style::Plain},
    {"Launcher-Settings-Graphics", "Medium", "lblMedium", Style::Plain},
    {"Launcher-Settings-Graphics", "High", "lblHigh", Style::Plain},
    {"Launcher-Settings-Graphics", "Close", "lblClose", Style::Plain},
    {"Launcher-Settings-Graphics", "Far", "lblFar", Style::Plain},
    {"Launcher-Settings-Sound", "Mute", "cbxMute", Style::Plain},
    {"Launcher-Settings-Sound", "MP3Player", "lblMP3Player", Style::Plain},
    {"Launcher-DisplayBoards", "Line", "lblLinia", Style::Plain},
    {"Launcher-DisplayBoards", "FillBeforeStart", "lblFillBeforeStart", Style::Plain},
    {"Launcher-DisplayBoards", "FirstLine", "lblPierLinOpisu2", Style::Colon},
    {"Launcher-DisplayBoards", "SecondLine", "lblDruLinOpisu2", Style::Colon},
    {"Launcher-DisplayBoards", "OneLine", "rbtOneLine", Style::Plain},
    {"Launcher-DisplayBoards", "TwoLines", "rbtTwoLines", Style::Plain},
    {"Launcher-DisplayBoards", "TwoLinesFirstBig", "rbtTwoLinesFirstBig", Style::Plain},
    {"Launcher-DisplayBoards", "TwoLinesSecondBig", "rbtTwoLinesSecondBig", Style::Plain},
    {"Launcher-DisplayBoards", "RoutePoints", "lblRoutePoints", Style::Colon},
    {"Launcher-Multiplayer", "Host", "lblHost", Style::Plain},
    {"Launcher-Multiplayer", "Port", "lblPort", Style::Plain},
    {"Launcher-Multiplayer", "Nickname", "lblNickname", Style::Plain},
    {"Launcher-Multiplayer", "Rate", "lblRate", Style::Plain},
    {"Launcher-Multiplayer", "Connect", "btnConnect", Style::Plain},
};
// Item texts of rgrSeason, in item order. ControlsToSettings stores the group's index as
// Game.Season, so this order must match the group's items.
const char* const kSeasonKeys[] = {"Spring", "Summer", "Autumn", "Winter"};
} // namespace

// Switches the engine to the named language, then refreshes everything shown from it. SetLanguage
// has to run first, because ApplyCaptions and the manual both read engine_.Languages. A
// std::exception is logged and swallowed: if SetLanguage throws, the old captions stay. If
// ApplyCaptions throws partway, the earlier rows are already changed and the manual is not
// reloaded.
void TZwLauncherForm::ApplyLanguage(const std::string& name) {
    auto& log = EngineLog();
    // The entry line carries the requested name. The exit line at the end is written after a
    // caught exception too.
    log.AddParts({"{@3}>>> Entering{@16}TZwLauncherForm.ApplyLanguage({/}", "{@15}Language{*30.}: " + name,
                  "{/}{@10})"});
    try {
        engine_.SetLanguage(name);
        ApplyCaptions();
        // The manual's lines are replaced wholesale by the new language's manual, not merged.
        Model["memManual"].items = engine_.Languages->Manual();
    } catch (const std::exception& e) {
        log.AddException(e, "TZwLauncherForm.ApplyLanguage");
    }
    log.Add("{@3}>>> Exiting{@16}TZwLauncherForm.ApplyLanguage");
}

// Sets every caption listed in kCaptions, then the season items and the nickname edit, all from
// the current language. It dereferences engine_.Languages without a check, so that pointer must
// already be set.
void TZwLauncherForm::ApplyCaptions() {
    const TZwLanguages& t = *engine_.Languages;
    for (const Caption& c : kCaptions) {
        std::string text = t.GetText(c.section, c.key);
        // For example, Launcher-About.Info read as "Info" becomes " Info " on gbxInfo, and
        // Launcher-Settings-Graphics.Resolution read as "Resolution" becomes "Resolution:" on
        // lblResolution.
        if (c.style == Style::Group) text = " " + text + " ";
        else if (c.style == Style::Colon) text += ":";
        Model[c.control].caption = text;
    }
    // The season names are the group's items, not its caption, so they are set here apart from the
    // table. The group's own caption comes from the Season row.
    auto& season = Model["rgrSeason"];
    // Bounded both by the four keys and by the group's item count: a group with two items gets
    // only Spring and Summer, and items past the fourth are left as they are. Items are
    // overwritten in place, so the count does not change here.
    for (size_t i = 0; i < 4 && i < season.items.size(); ++i)
        season.items[i] = t.GetText("Launcher-Settings-Game", kSeasonKeys[i]);
    // The player's name follows the language: the next save stores it.
    Model["edNickname"].text = t.GetText("Launcher-Multiplayer", "Player");
}

} // namespace zw
