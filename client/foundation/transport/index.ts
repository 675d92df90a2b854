// The client's service transport. Import from here; the files behind it may move.
export {
  ApiError,
  GENERIC_ERROR_KEY,
  NETWORK_ERROR_KEY,
  SERVER_ERROR_KEY,
  isNetworkMessage,
  type ApiErrorKind,
} from './apiError';
export { errorForState, errorLine, storedErrorText } from './errorLine';
export {
  DEFAULT_TIMEOUT_MS,
  PROBE_TIMEOUT_MS,
  REACHABILITY_POLL_MS,
  isReachable,
  request,
  type HttpMethod,
  type RequestOptions,
} from './request';
export { apiPath, withQuery, type ApiPath } from './paths';
export { getOfflineSnapshot, subscribeOffline, type OfflineListener } from './offline';
export { getCurrentLocale, setCurrentLocale } from './locale';
export { watchNetwork } from './network';
export { setStandingReporter, type StandingReporter } from './standing';
export { SYNC_THROTTLE_MS, bumpSync, onSync, useSyncedRefresh, type SyncTopic } from './syncBus';
export { utcInstant, utcInstantOrNull } from './utcInstant';
export {
  UPLOAD_FAILED_CODE,
  downloadFile,
  fileNameFromDisposition,
  uploadImage,
  uploadPart,
  type DownloadedFile,
  type PictureFileName,
} from './files';
export { OFFLINE_DEMO, OFFLINE_DEMO_NOTICE_KEY, offlinePlayerId } from './demo';
export { WebRoutes, servicePageUrl } from './webRoutes';
