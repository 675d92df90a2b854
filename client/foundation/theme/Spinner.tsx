import styles from './Spinner.module.css';

interface SpinnerProps {
  color: string;
  size?: number;
}

// A turning ring; whoever shows it also announces the busy state, so it stays silent itself.
export function Spinner({ color, size = 20 }: SpinnerProps) {
  return (
    <span
      className={styles.spinner}
      aria-hidden="true"
      data-testid="spinner"
      style={{ color, width: size, height: size, borderWidth: Math.max(2, size / 10) }}
    />
  );
}
