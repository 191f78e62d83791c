// The running session as a model of its own: its base as the count adds it, and what it tells.
#include <gtest/gtest.h>

#include "core/Session.h"
#include "tests/unit/doubles/Doubles.h"

namespace {

// The base keeps its texts as set (the count's own form, damaged texts included) and gives each
// part as a number in the separator of the moment: a switch of the user's separator reads it again.
TEST(SessionModel, TheBaseIsReadInTheSeparatorOfTheMomentAndToldOnlyWhenItChanges) {
    doubles::FakeRegional regional{","};
    core::Session session{regional};
    int told = 0;
    session.BaseChanged.Join([&] { ++told; });

    session.SetBase({"-1", "1,5", "abc"});
    EXPECT_EQ(session.Base(), (core::TotalParts{"-1", "1,5", "abc"}));
    EXPECT_EQ(session.BaseHours(), -1);
    EXPECT_EQ(session.BaseMinutes(), 1.5);
    EXPECT_EQ(session.BaseSeconds(), 0);
    regional.separator = ".";
    EXPECT_EQ(session.BaseMinutes(), 0) << "\"1,5\" is no number under a \".\" locale";

    const auto serial = session.BaseSerial();
    session.SetBase({"-1", "1,5", "abc"});
    EXPECT_EQ(told, 1);
    EXPECT_EQ(session.BaseSerial(), serial);
    session.SetBase({"2", "30", "40"});
    EXPECT_EQ(told, 2);
    EXPECT_NE(session.BaseSerial(), serial);
    EXPECT_EQ(session.BaseHours() * 3600 + session.BaseMinutes() * 60 + session.BaseSeconds(), 9040);
}

// The length starts empty (the design's text shows until the start clears it), is told at each
// part that changes, and counts a part without a number as 0.
TEST(SessionModel, TheLengthIsToldAtEachChangedPartAndCountsInSeconds) {
    doubles::FakeRegional regional;
    core::Session session{regional};
    int told = 0;
    session.LengthChanged.Join([&] { ++told; });
    EXPECT_EQ(session.Length(), (core::TotalParts{"", "", ""}));
    session.SetLength({"0", "0", "0"});
    EXPECT_EQ(told, 1);
    session.SetLengthPart(0, "1");
    session.SetLengthPart(1, "2");
    session.SetLengthPart(1, "2");
    session.SetLengthPart(2, "x");
    EXPECT_EQ(told, 4);
    EXPECT_EQ(session.LengthInSeconds(), 3720);
    session.SetLengthPart(2, "5");
    EXPECT_EQ(session.LengthInSeconds(), 3725);
}

// Each beginning set is a new one, the same stamp again included: the checkpoint tells them apart.
TEST(SessionModel, EachBeginningSetCountsAsANewOne) {
    doubles::FakeRegional regional;
    core::Session session{regional};
    session.Begin("01/02/2027 10:00:00");
    const auto first = session.Beginnings();
    session.Begin("01/02/2027 10:00:00");
    EXPECT_NE(session.Beginnings(), first);
    EXPECT_EQ(session.Beginning(), "01/02/2027 10:00:00");
}

}  // namespace
