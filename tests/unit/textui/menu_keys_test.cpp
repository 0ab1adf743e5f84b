/*
 * Checks that readkey turns codes from a scripted key source into key names. Each ordinary key is
 * a single code, an extended key is a scan code fed through special(), and readkey reports closed
 * when the source runs dry.
 */
#include "textui/menu_keys.h"

#include <gtest/gtest.h>

#include "support/scripted_keys.h"

namespace qv {
namespace {

using test::ScriptedKeys;

TEST(MenuKeys, OrdinaryCodes) {
  struct Case {
    int code;
    KeyName name;
  };
  // Codes without a kind of their own, such as 1 and 255, come back as char_ carrying the code,
  // just as 'a' does.
  const Case cases[] = {
      {13, {KeyKind::cr}},          {27, {KeyKind::esc}},     {3, {KeyKind::break_}},
      {9, {KeyKind::tab}},          {8, {KeyKind::bdel}},     {127, {KeyKind::ctrlbdel}},
      {'a', {KeyKind::char_, 'a'}}, {1, {KeyKind::char_, 1}}, {255, {KeyKind::char_, 255}},
  };
  for (const Case& c : cases) {
    ScriptedKeys keys({c.code});
    EXPECT_EQ(readkey(keys), c.name) << "code " << c.code;
  }
}

TEST(MenuKeys, ExtendedCodes) {
  struct Case {
    int scan;
    KeyName name;
  };
  // Scan codes can share a name (69 and 84 both give function key 11), and scan codes with no
  // mapping, 0 and 13 among them, give otherspec.
  const Case cases[] = {
      {15, {KeyKind::btab}},       {83, {KeyKind::del}},        {82, {KeyKind::ins}},
      {72, {KeyKind::up}},         {80, {KeyKind::down}},       {75, {KeyKind::left}},
      {77, {KeyKind::right}},      {73, {KeyKind::pgup}},       {81, {KeyKind::pgdn}},
      {79, {KeyKind::end}},        {71, {KeyKind::home}},       {115, {KeyKind::ctrlleft}},
      {116, {KeyKind::ctrlright}}, {117, {KeyKind::ctrlend}},   {118, {KeyKind::ctrlpgdn}},
      {119, {KeyKind::ctrlhome}},  {132, {KeyKind::ctrlpgup}},  {59, {KeyKind::fkey, 1}},
      {68, {KeyKind::fkey, 10}},   {69, {KeyKind::fkey, 11}},   {84, {KeyKind::fkey, 11}},
      {103, {KeyKind::fkey, 30}},  {104, {KeyKind::otherspec}}, {133, {KeyKind::otherspec}},
      {58, {KeyKind::otherspec}},  {0, {KeyKind::otherspec}},   {13, {KeyKind::otherspec}},
  };
  for (const Case& c : cases) {
    ScriptedKeys keys;
    keys.special(c.scan);
    EXPECT_EQ(readkey(keys), c.name) << "scan code " << c.scan;
    // readkey has to consume the whole extended sequence, so nothing is left over for the next
    // read.
    EXPECT_TRUE(keys.exhausted());
  }
}

// A lone 0 opens an extended key whose scan code never arrives; readkey still reports closed
// rather than a partial key.
TEST(MenuKeys, ClosedInputEvenInsideAnExtendedKey) {
  ScriptedKeys none;
  EXPECT_EQ(readkey(none).kind, KeyKind::closed);
  ScriptedKeys half({0});
  EXPECT_EQ(readkey(half).kind, KeyKind::closed);
}

}  // namespace
}  // namespace qv
