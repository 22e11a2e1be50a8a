/*
 * Names which reading panes are meant: the upper one, the lower one, or both.
 */
#pragma once

enum PaneSelection { UpperOnly, LowerOnly, Both };
