// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every API key the tests hand to the app. The key_hygiene check (tests/check-key-hygiene.sh)
// takes each string literal of this file as a key and greps all the tests leave behind for them.
// A test that needs a working key takes one from here; only deliberately malformed keys are
// spelled where they are used.
#include <QString>

namespace test_keys {

inline const QString kAnthropicKey = QStringLiteral(
    "sk-ant-api03-MerrinValeTest1-PtYgjmUhBel31iEl2hpChYgCfrL1spNxnyVmihA_2O76UMFxFkM_R5Kjp1vRt-1fjORS_6ilI8iAA");
// A second one, where a test tells a saved key from a newly typed one.
inline const QString kOtherAnthropicKey = QStringLiteral(
    "sk-ant-api03-MerrinValeTest2-hN5KXSc7Tvo_hBKqFYY_kv5ZJr3J1TWDtkwtDDb-xHKas1VOqg6YYZYn9ZhyiA4uoRgnatmUdjAAA");
inline const QString kGoogleKey = QStringLiteral("AIzaSyMerrinValeTest1-WtGSU8po-799NksnR");

} // namespace test_keys
