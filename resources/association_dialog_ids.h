// Control ids of the application association dialog.
#pragma once
