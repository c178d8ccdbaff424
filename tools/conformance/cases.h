// The groups of cases; each prints its facts in a fixed order.
#pragma once

void WindowCases();
void SectionCases();
void TextCases();
void CodePageCases();
void ProfileCases();
void FileCases();
void QueueCases();
void TimerCases();
void ControlCases();
void MenuCases();
void RegistryCases();
void DeclarationCases();
void CursorCases();
void InputCases();
void MonitorCases();
