/*
 * Checks the statistics window's texts, size and closing on an engine started by LauncherTest, and
 * the conversion of statistics lines into text for a terminal.
 */
#include "LauncherTestSupport.h"

#include "shell/TZwStatisticsForm.h"

using namespace zwtest;

TEST_F(LauncherTest, StatisticsWindowTakesItsTextsAndEndsTheProgramOnClose) {
    Start();
    zw::TZwStatisticsForm stats;
    // Caption and size are set before FormCreate, and FormCreate with English keeps "Statistics".
    EXPECT_EQ(stats.Model.Form().caption, "Statistics");
    EXPECT_EQ(stats.Model.Form().rect.width, 598);
    EXPECT_EQ(stats.Model.Form().rect.height, 451);
    stats.FormCreate(*engine->Languages);
    EXPECT_EQ(stats.Model.Form().caption, "Statistics");
    EXPECT_FALSE(stats.Visible());
    stats.Append("Route summary:");
    stats.Append("Bus stop: 1. Rynek");
    EXPECT_EQ(stats.Model["memStatistics"].items.size(), 2u);
    EXPECT_TRUE(stats.Model["memStatistics"].readOnly);
    // Show applies the texts again, so switching the engine to Polski first changes the Close
    // caption.
    engine->SetLanguage("Polski");
    stats.Show(*engine->Languages);
    EXPECT_TRUE(stats.Visible());
    EXPECT_EQ(stats.Model["btnClose"].caption, "Zamknij");
    EXPECT_FALSE(stats.Closed());
    stats.Model.KeyPress(zw::ui::Key::Enter); // the focus is on Close
    EXPECT_TRUE(stats.Closed());
}

TEST(StatisticsForTerminal, StopNamesComeOutInUtf8) {
    std::string out = zw::StatisticsForTerminal({"Podsumowanie trasy:", "Przystanek: 3. \xA3\xB9kowa \xAF\xF3\xB3ta", ""});
    // Each line ends with a newline, so the empty last line gives the final blank line, and the
    // high bytes of the stop name become two-byte UTF-8 sequences.
    EXPECT_EQ(out, "Podsumowanie trasy:\nPrzystanek: 3. \xC5\x81\xC4\x85kowa \xC5\xBB\xC3\xB3\xC5\x82ta\n\n");
}
