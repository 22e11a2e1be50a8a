#pragma once
// Kept free of the toolkit so the sample content server can date its feast readings with it too.

// Easter Sunday of a Gregorian year, counted in days from 1 March (1 = 1 March, 32 = 1 April).
int EasterMarchDay(int year);
