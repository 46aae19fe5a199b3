#pragma once
// Escape belongs to the exam while the keyboard carries one of its pieces: it puts the piece back
// down then, and must not also pause the game. The exam controls keep what they carry to
// themselves; what they show tells it: while a piece is carried their focus ring rests on a
// target, otherwise on a loose piece (or is hidden). Read in the frame Escape is pressed, this
// holds whether the exam controls have already handled that key or not, since putting the piece
// back leaves the ring where it was until their next frame.
bool examKeyboardCarriesPiece();
