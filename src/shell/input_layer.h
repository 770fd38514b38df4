// The input layer: every read of keys and pads goes through these five queries. On the online
// host player 2's keys answer from the partner's packet, and on either side they go quiet while a
// menu is up; a pad answers from the XInput tables once XInput has answered on its index, and as
// the framework's generic joystick before that. The queries only read.
#pragma once

namespace zv {

// 1 while the key (code 1..511) is down in this update, else 0. Online host, playing: player 2's
// eight keys answer with the partner's held bytes.
int key_down(int code);
// The presses of the key since the previous update (0 when none). Online host: player 2's jump,
// lock and pause answer from the partner.
int key_hit(int code);
// 1 while the button of pad 0 or 1 is down, else 0.
int joy_down(int button, int pad);
// Non-zero when the button of pad 0 or 1 was pressed anew: through XInput exactly 1 in the first
// polled update it is down.
int joy_hit(int button, int pad);
// Axis 0 the left trigger, 1 the right trigger of pad 0 or 1, 0.0 at rest.
float joy_trigger(int axis, int pad);

}  // namespace zv
