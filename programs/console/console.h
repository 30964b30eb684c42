/* console.h - the text console of the two demonstration programs.

   Every text goes to the standard output and is flushed at once, so that each line and each
   prompt is on the screen before the program goes on (or waits for an answer). Answers are
   read from the standard input as raw bytes. A failed write ends the program with the runtime
   error report "Runtime error 101 at SSSS:OOOO." (a disk write error: the console took fewer
   bytes than offered), a failed read with error 100 (disk read error); the address is the
   place in the program that wrote or read. */
#ifndef ZORBAN_CONSOLE_H
#define ZORBAN_CONSOLE_H

#ifdef __cplusplus
extern "C" {
#endif

/* The text, then a line break. */
void ConsoleWriteLine(const char *text);

/* The text without a line break: a prompt, or the first part of a line. */
void ConsoleWrite(const char *text);

/* The next byte of the input, 0 to 255, or -1 once the input has ended. */
int ConsoleReadByte(void);

#ifdef __cplusplus
}
#endif

#endif /* ZORBAN_CONSOLE_H */
