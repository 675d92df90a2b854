import { useEffect, useRef, type KeyboardEvent, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import styles from './KeyboardSheet.module.css';

interface KeyboardSheetProps {
  visible: boolean;
  /** Escape, or a press on the scrim around the sheet. */
  onRequestClose: () => void;
  scrollable?: boolean;
  /** The dialog's accessible name. */
  label?: string;
  children: ReactNode;
}

const FOCUSABLE =
  'a[href], button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

// A modal dialog over a scrim. Focus moves into it, stays inside while it is open, and returns to
// where it was when it closes.
export function KeyboardSheet({
  visible,
  onRequestClose,
  scrollable = true,
  label,
  children,
}: KeyboardSheetProps) {
  const sheetRef = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!visible) return;
    const before = document.activeElement as HTMLElement | null;
    const sheet = sheetRef.current;
    (sheet?.querySelector<HTMLElement>(FOCUSABLE) ?? sheet)?.focus();
    return () => before?.focus();
  }, [visible]);

  if (!visible) return null;

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Escape') {
      event.stopPropagation();
      onRequestClose();
    } else if (event.key === 'Tab') {
      keepFocusInside(event, sheetRef.current);
    }
  };

  return createPortal(
    <div
      className={`${styles.scrim} ks-fade-in`}
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onRequestClose();
      }}
      onKeyDown={onKeyDown}
    >
      <div
        ref={sheetRef}
        role="dialog"
        aria-modal="true"
        aria-label={label}
        tabIndex={-1}
        className={[styles.sheet, scrollable && styles.scrollable].filter(Boolean).join(' ')}
      >
        {children}
      </div>
    </div>,
    document.body,
  );
}

function keepFocusInside(event: KeyboardEvent, sheet: HTMLElement | null) {
  const focusable = sheet ? Array.from(sheet.querySelectorAll<HTMLElement>(FOCUSABLE)) : [];
  const first = focusable[0];
  const last = focusable[focusable.length - 1];
  if (!first || !last) {
    event.preventDefault();
    return;
  }
  const active = document.activeElement;
  if (event.shiftKey && (active === first || active === sheet)) {
    event.preventDefault();
    last.focus();
  } else if (!event.shiftKey && active === last) {
    event.preventDefault();
    first.focus();
  }
}
