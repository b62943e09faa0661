// KeyCode: the engine's key codes, shared by every backend's key mapping and by keyboard
// listeners. 6 (back / escape) and 7 (backspace) are fixed codes the game relies on.
#pragma once

namespace engine {

enum class KeyCode : int {
    None = 0,
    Pause = 1,
    ScrollLock = 2,
    Print = 3,
    SysReq = 4,
    Break = 5,
    Escape = 6,
    Back = 6,  // the phone's back key and the desktop's escape key are one code
    Backspace = 7,
    Tab = 8,
    BackTab = 9,
    Return = 10,
    CapsLock = 11,
    Shift = 12,
    LeftShift = 12,
    RightShift = 13,
    Ctrl = 14,
    LeftCtrl = 14,
    RightCtrl = 15,
    Alt = 16,
    LeftAlt = 16,
    RightAlt = 17,
    Menu = 18,
    Hyper = 19,
    Insert = 20,
    Home = 21,
    PageUp = 22,
    Delete = 23,
    End = 24,
    PageDown = 25,
    LeftArrow = 26,
    RightArrow = 27,
    UpArrow = 28,
    DownArrow = 29,
    NumLock = 30,
    KpPlus = 31,
    KpMinus = 32,
    KpMultiply = 33,
    KpDivide = 34,
    Enter = 35,  // the keypad's enter
    KpHome = 36,
    KpUp = 37,
    KpPageUp = 38,
    KpLeft = 39,
    Kp5 = 40,
    KpRight = 41,
    KpEnd = 42,
    KpDown = 43,
    KpPageDown = 44,
    KpInsert = 45,
    KpDelete = 46,
    F1 = 47, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space = 59,
    Num0 = 60, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    A = 70, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Menu2 = 96,  // the phone's menu key
};

}  // namespace engine
