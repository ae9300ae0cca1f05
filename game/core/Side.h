#pragma once

// Which side of the player car something happened on.
enum class Side { Left = 0, Right = 1, Center = 2 };
