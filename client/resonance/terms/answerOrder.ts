// Orders the answers of overlapping loads and writes of one list: each operation takes a number as
// it starts, and its answer is taken only when no operation started after it has answered yet.
// An older answer arriving late would otherwise put back a list that is already out of date.
export class AnswerOrder {
  private next = 0;
  private answered = -1;

  start(): number {
    return this.next++;
  }

  take(ticket: number): boolean {
    if (ticket < this.answered) return false;
    this.answered = ticket;
    return true;
  }

  // Whether an answer for this ticket would still be taken, for failures that leave the list alone.
  isCurrent(ticket: number): boolean {
    return ticket >= this.answered;
  }
}
